/*
 * Keeps a per-thread chain of progress states, one for each open ProgressScope, linked through
 * each scope's saved previous pointer; the free functions consult only the innermost state.
 */
#include "db/workprogress.h"

namespace orbista {

struct ProgressState {
    ProgressTick tick;
    qint64 rows = 0;
    bool cancelled = false;
    bool reported = false;
};

namespace {

// Per thread: a worker thread's connections never see the GUI thread's window.
thread_local ProgressState* current = nullptr;

}  // namespace

ProgressScope::ProgressScope(ProgressTick tick) : previous_(current) {
    current = new ProgressState{std::move(tick)};
}

// Scopes must close in reverse order of opening: this deletes whichever state is innermost, not
// necessarily its own.
ProgressScope::~ProgressScope() {
    delete current;
    current = previous_;
}

namespace workprogress {

bool following() {
    return current != nullptr;
}

bool keepGoing() {
    if (!current) {
        return true;
    }
    // Once cancelled, the tick is not called again; a scope with an empty tick never cancels.
    if (!current->cancelled && current->tick && !current->tick(current->rows)) {
        current->cancelled = true;
    }
    return !current->cancelled;
}

bool rowsArrived(int rows) {
    if (current) {
        current->rows += rows;
    }
    return keepGoing();
}

bool interruptPending() {
    return current && !keepGoing() && !current->reported;
}

bool takeCancel() {
    if (!current || !current->cancelled) {
        return false;
    }
    current->reported = true;
    return true;
}

}  // namespace workprogress

}  // namespace orbista
