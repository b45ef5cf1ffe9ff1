#pragma once

#include <QApplication>

namespace orbista {

// The SQL-wait cursor while a statistic or list runs; restored by restore() before a
// message appears, or when leaving the scope however it is left (never left stuck).
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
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
    bool active_ = true;
};

}  // namespace orbista
