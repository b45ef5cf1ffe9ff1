#pragma once

#include <QApplication>

namespace orbista {

// The SQL-wait cursor while a statistic, a list, a sort or a command runs; restored by
// restore() before a message appears, or when leaving the scope however it is left (never
// left stuck). The one way the client shows that it is busy.
class WaitCursor {
  public:
    explicit WaitCursor(bool on = true) : active_(on) {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void restore() {
        if (active_) {
            QApplication::restoreOverrideCursor();
            active_ = false;
        }
    }

  private:
    bool active_;
};

}  // namespace orbista
