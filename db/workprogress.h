#pragma once

#include <QtGlobal>

#include <functional>

// Long work on this thread's connections can be followed and stopped. While a scope is open,
// its tick is called as SQLite steps through a statement and as rows arrive, with the rows
// read so far; a tick that returns false stops the work: the statement running is interrupted
// (or the rows stop arriving) and it fails with DbFault::Cancelled, so a transaction around it
// rolls back as for any other failure.
namespace orbista {

using ProgressTick = std::function<bool(qint64 rowsRead)>;
struct ProgressState;

class ProgressScope {
  public:
    explicit ProgressScope(ProgressTick tick);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

  private:
    ProgressState* previous_;
};

namespace workprogress {

// Whether a scope is open on this thread: someone follows the work.
bool following();
// Asks the tick whether to go on; true when no scope is open.
bool keepGoing();
// Counts rows that arrived and asks the tick.
bool rowsArrived(int rows);
// The tick asked to stop and the failure has not been reported yet: the statement running
// must be interrupted.
bool interruptPending();
// Whether the open scope was asked to stop; marks the stop as reported, so the rollback that
// follows runs undisturbed.
bool takeCancel();

}  // namespace workprogress

}  // namespace orbista
