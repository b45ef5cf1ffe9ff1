/*
 * Turns a ReportDocument into pages on a printer or in a PDF file. pageLayoutOf derives paper and
 * orientation from the document's style with zero margins, and paintPage draws each page, with one
 * TextRuns kept across the pages of one output. PdfPages either paints every page on the calling
 * thread with one Painter or, at or above the partsFrom threshold on a machine with two or more
 * hardware threads, deals pages in runs of eight to two Parts. Each Part draws into its own
 * temporary PDF on a thread of its own, and finish joins the files in page order. The calls must
 * come as begin, then page once per page, then finish.
 */
#include "report/reportoutput.h"

#include "report/pagepainter.h"
#include "report/pdfparts.h"
#include "report/reporterror.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace orbista::report {

namespace {

QPageLayout pageLayoutOf(const ReportDocument& document) {
    // Without a style the page is A4 portrait.
    const QSizeF paper = document.style ? document.style->paperMm : QSizeF(210, 297);
    const bool landscape = document.style && document.style->orientation == Orientation::Landscape;
    // For landscape the style's size is transposed before it reaches QPageSize. Example: 297 × 210
    // becomes 210 × 297 with the Landscape flag.
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Paints all pages on a device that the painter is already open on.
template <typename Device>
void paintAll(const ReportDocument& document, Device& device, QPainter& painter) {
    TextRuns runs;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // The first page is open as soon as the painter begins, so only later pages call newPage;
        // a false return aborts with ReportError.
        if (i > 0 && !device.newPage()) {
            throw ReportError(QStringLiteral("无法开始新的一页"));
        }
        paintPage(document.pages[i], painter, &runs);
    }
}

}  // namespace

// One PDF file and what draws into it, used on one thread.
class PdfPages::Painter {
  public:
    Painter(const QString& path, const ReportDocument& outline) : path_(path), writer_(path) {
        writer_.setPageLayout(pageLayoutOf(outline));
        writer_.setResolution(600);
        writer_.setTitle(outline.title);
        writer_.setCreator(QStringLiteral("财务管理子系统"));
        // Failure is reported by file name only, without the directory.
        if (!painter_.begin(&writer_)) {
            throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
        }
    }

    void paint(const Page& page) {
        // Same first-page rule as paintAll: the writer already holds one open page.
        if (!first_ && !writer_.newPage()) {
            throw ReportError(QStringLiteral("无法开始新的一页"));
        }
        first_ = false;
        paintPage(page, painter_, &runs_);
    }

    void finish() {
        // A false end() means the file could not be completed.
        if (!painter_.end()) {
            throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
        }
    }

  private:
    QString path_;
    QPdfWriter writer_;
    QPainter painter_;
    TextRuns runs_;
    bool first_ = true;
};

// A Painter on a thread of its own, into a temporary file beside the document, taking pages
// from a short queue.
class PdfPages::Part {
  public:
    Part(const QString& besidePath, const ReportDocument& outline)
        : file_(QFileInfo(besidePath).absolutePath() + QStringLiteral("/.orbista-pdf-XXXXXX")) {
        if (!file_.open()) {
            throw ReportError(
                QStringLiteral("无法写入文件 %1").arg(QFileInfo(besidePath).fileName()));
        }
        file_.close();  // the writer opens it again; the object removes it in the end
        // Started last, once file_ holds a real name. The lambda copies outline, so run's
        // reference stays alive for the thread's whole life.
        thread_ = std::thread([this, outline] { run(outline); });
    }

    ~Part() {
        {
            const std::lock_guard lock(mutex_);
            // stopped_ makes the worker return even with pages still queued and without completing
            // the file. This covers a Part destroyed without finish, for example after an
            // exception; after finish the thread is already joined.
            stopped_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    QString fileName() const { return file_.fileName(); }

    void add(Page&& page) {
        std::unique_lock lock(mutex_);
        // Back-pressure: blocks while 16 pages wait. A worker error wakes the producer, and the
        // error is rethrown here on the next add.
        changed_.wait(lock, [this] { return error_ || queue_.size() < kQueued; });
        if (error_) {
            std::rethrow_exception(error_);
        }
        queue_.push_back(std::move(page));
        changed_.notify_all();
    }

    // Waits for every page to be drawn and the file to be complete.
    void finish() {
        {
            const std::lock_guard lock(mutex_);
            // closed_ lets the worker drain the queue and then complete the file, unlike stopped_.
            closed_ = true;
            changed_.notify_all();
        }
        thread_.join();
        // Read without the lock because the join above guarantees the worker has ended.
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

  private:
    static constexpr std::size_t kQueued = 16;

    void run(const ReportDocument& outline) {
        try {
            Painter painter(file_.fileName(), outline);
            for (;;) {
                Page page;
                {
                    std::unique_lock lock(mutex_);
                    // stopped_ is checked first so the destructor abandons queued pages; closed_
                    // with an empty queue breaks out to finish, and closed_ with pages left keeps
                    // drawing.
                    changed_.wait(lock, [this] { return stopped_ || closed_ || !queue_.empty(); });
                    if (stopped_) {
                        return;
                    }
                    if (queue_.empty()) {
                        break;
                    }
                    page = std::move(queue_.front());
                    queue_.pop_front();
                    // Wakes a producer blocked in add waiting for room.
                    changed_.notify_all();
                }
                // Drawn outside the lock, so add can queue further pages meanwhile.
                painter.paint(page);
            }
            painter.finish();
        } catch (...) {
            const std::lock_guard lock(mutex_);
            error_ = std::current_exception();
            changed_.notify_all();
        }
    }

    QTemporaryFile file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> queue_;
    bool closed_ = false;
    bool stopped_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

namespace {

// Pages a part draws in a row before the other takes its turn: long enough that each part's
// pages come in runs, short enough that both stay busy to the end.
constexpr int kPagesPerTurn = 8;

}  // namespace

PdfPages::PdfPages(QString path, int partsFrom) : path_(std::move(path)), partsFrom_(partsFrom) {}

PdfPages::~PdfPages() = default;

void PdfPages::begin(const ReportDocument& outline, int pageCount) {
    // hardware_concurrency returns 0 when unknown, which also falls back to the single writer.
    if (pageCount >= partsFrom_ && std::thread::hardware_concurrency() >= 2) {
        for (int k = 0; k < 2; ++k) {
            parts_.push_back(std::make_unique<Part>(path_, outline));
        }
    } else {
        whole_ = std::make_unique<Painter>(path_, outline);
    }
}

void PdfPages::page(Page&& page) {
    if (whole_) {
        whole_->paint(page);
        return;
    }
    // Example: pages 0–7 go to part 0, 8–15 to part 1, and 16–23 to part 0 again. pageParts_
    // records the owner of each page in output order.
    const int part = static_cast<int>(pageParts_.size() / kPagesPerTurn % parts_.size());
    pageParts_.push_back(part);
    parts_[static_cast<std::size_t>(part)]->add(std::move(page));
}

void PdfPages::finish() {
    if (whole_) {
        whole_->finish();
        return;
    }
    // A part that took no page still holds the blank page every PDF starts with: left out.
    std::vector<int> joinedAs(parts_.size(), -1);
    QStringList files;
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        // Rethrows a worker's error before any joining starts.
        parts_[k]->finish();
        if (std::find(pageParts_.begin(), pageParts_.end(), static_cast<int>(k)) !=
            pageParts_.end()) {
            // Maps a part to its index in files; a part that drew no page keeps −1.
            joinedAs[k] = static_cast<int>(files.size());
            files.push_back(parts_[k]->fileName());
        }
    }
    std::vector<int> pageFiles;
    pageFiles.reserve(pageParts_.size());
    for (const int part : pageParts_) {
        // Example: 20 pages with both parts used gives eight 0s, eight 1s and four 0s.
        pageFiles.push_back(joinedAs[static_cast<std::size_t>(part)]);
    }
    if (files.isEmpty()) {  // no page at all: the first part's blank page, as one writer leaves it
        files.push_back(parts_.front()->fileName());
        pageFiles.push_back(0);
    }
    joinPdfParts(files, pageFiles, path_);
    // Destroying the parts deletes their temporary files; their threads are already joined.
    parts_.clear();
}

void writePdf(const ReportDocument& document, const QString& path) {
    PdfPages pdf(path);
    pdf.begin(document, document.pageCount());
    for (const Page& page : document.pages) {
        // page takes an rvalue, so each page is copied to leave the document intact.
        pdf.page(Page(page));
    }
    pdf.finish();
}

void printDocument(const ReportDocument& document, QPrinter& printer) {
    // Full-page mode with zero margins keeps page coordinates on the paper's own origin.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("报表") : document.title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw ReportError(QStringLiteral("打印机无法开始打印"));
    }
    paintAll(document, printer, painter);
    if (!painter.end()) {
        throw ReportError(QStringLiteral("打印失败"));
    }
}

void printToDefaultPrinter(const ReportDocument& document) {
    const QString pdfPath = qEnvironmentVariable(kPrintToPdfVariable);
    // When the variable is set, output goes to that PDF path and no printer is looked up.
    if (!pdfPath.isEmpty()) {
        writePdf(document, pdfPath);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means no default printer is configured.
    if (info.isNull()) {
        throw ReportError(QStringLiteral("没有可用的打印机"));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printDocument(document, printer);
}

}  // namespace orbista::report
