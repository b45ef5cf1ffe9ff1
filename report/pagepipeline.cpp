#include "report/pagepipeline.h"

#include "db/resultset.h"
#include "report/reporterror.h"
#include "report/reportlayout.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace orbista::report {

namespace {

// Pages laid out ahead of the one being taken: enough to keep both threads busy, few enough
// that memory stays that of a handful of pages.
constexpr std::size_t kPagesAhead = 8;

// The receiver went away: the layout thread stops at its next page.
struct Stopped {};

// Where the layout thread leaves its pages for the calling thread.
class Handoff : public PageReceiver {
  public:
    void begin(const ReportDocument& outline, int pageCount) override {
        const std::lock_guard lock(mutex_);
        outline_ = outline;
        pageCount_ = pageCount;
        changed_.notify_all();
    }

    void page(Page&& page) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopped_ || pages_.size() < kPagesAhead; });
        if (stopped_) {
            throw Stopped{};
        }
        pages_.push_back(std::move(page));
        changed_.notify_all();
    }

    void finish() override {}

    // Called by the layout thread last, with what it threw, if anything.
    void end(std::exception_ptr error) {
        const std::lock_guard lock(mutex_);
        error_ = std::move(error);
        ended_ = true;
        changed_.notify_all();
    }

    // Called by the taking thread when it gives up.
    void stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

    // The outline and page count, once known; nullopt when the layout ended without one.
    std::optional<std::pair<ReportDocument, int>> outline() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return outline_.has_value() || ended_; });
        if (!outline_) {
            return std::nullopt;
        }
        return std::make_pair(std::move(*outline_), pageCount_);
    }

    // The next page; nullopt after the last.
    std::optional<Page> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pages_.empty() || ended_; });
        if (pages_.empty()) {
            return std::nullopt;
        }
        Page page = std::move(pages_.front());
        pages_.pop_front();
        changed_.notify_all();
        return page;
    }

    std::exception_ptr error() {
        const std::lock_guard lock(mutex_);
        return error_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<ReportDocument> outline_;
    int pageCount_ = 0;
    std::deque<Page> pages_;
    std::exception_ptr error_;
    bool ended_ = false;
    bool stopped_ = false;
};

// Print handlers are the screens' own code, free to use what only their thread may.
bool hasPrintHandlers(const ReportLayout& layout) {
    for (int k = 0; k < kBandKindCount; ++k) {
        if (const Band* band = layout.findBand(static_cast<BandKind>(k))) {
            for (const auto& item : band->items()) {
                if (item->printHandler()) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

int paginateAlongside(const ReportLayout& layout, PageReceiver& receiver,
                      const PaginationOptions& options) {
    if (hasPrintHandlers(layout)) {
        return paginateInto(layout, receiver, options);
    }
    if (ResultSet* rows = layout.boundRows()) {
        rows->fetchAll();
    }
    Handoff handoff;
    std::thread layOut([&] {
        std::exception_ptr error;
        try {
            paginateInto(layout, handoff, options);
        } catch (const Stopped&) {
        } catch (...) {
            error = std::current_exception();
        }
        handoff.end(error);
    });
    // Stops and waits for the layout thread however this function is left.
    struct Joiner {
        Handoff& handoff;
        std::thread& thread;
        ~Joiner() {
            handoff.stop();
            thread.join();
        }
    } joiner{handoff, layOut};

    auto outline = handoff.outline();
    if (!outline) {
        const std::exception_ptr error = handoff.error();
        if (!error) {
            throw ReportError(QStringLiteral("排版失败"));
        }
        std::rethrow_exception(error);
    }
    receiver.begin(outline->first, outline->second);
    while (std::optional<Page> page = handoff.next()) {
        receiver.page(std::move(*page));
    }
    if (const std::exception_ptr error = handoff.error()) {
        std::rethrow_exception(error);
    }
    receiver.finish();
    return outline->second;
}

}  // namespace orbista::report
