#include "db/odbcexec.h"

#include "db/workprogress.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace orbista {

namespace {

constexpr auto kAskEvery = std::chrono::milliseconds(10);
std::atomic<int> running{0};

void cancelOnServer(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    // Qt hands the statement handle over as a plain pointer.
    if (handle.isValid() && handle.metaType().sizeOf() == sizeof(SQLHANDLE)) {
        SQLCancel(*static_cast<const SQLHANDLE*>(handle.constData()));
    }
}

}  // namespace

bool execOdbc(QSqlQuery& query) {
    if (!workprogress::following()) {
        return query.exec();
    }
    // Only the statement moves: nothing else touches the connection until it is back, and
    // every widget stays on this thread.
    std::atomic<bool> done{false};
    bool ran = false;
    ++running;
    std::thread server([&] {
        ran = query.exec();
        done.store(true, std::memory_order_release);
    });
    bool cancelSent = false;
    try {
        while (!done.load(std::memory_order_acquire)) {
            if (!cancelSent && !workprogress::keepGoing()) {
                cancelOnServer(query);
                cancelSent = true;
            }
            std::this_thread::sleep_for(kAskEvery);
        }
    } catch (...) {
        cancelOnServer(query);  // the statement's owner is leaving: stop it and wait
        server.join();
        --running;
        throw;
    }
    server.join();
    --running;
    return ran;
}

bool odbcStatementRunning() {
    return running.load() > 0;
}

}  // namespace orbista
