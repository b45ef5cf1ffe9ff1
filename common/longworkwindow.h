#pragma once

#include "db/workprogress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace orbista {

// Follows the database work of one press of a screen's button. Work that is still running
// after a second shows a small window with the screen's title, the time so far, the rows read
// so far and "取消"; while it is up the application keeps repainting (the window is modal, so
// nothing else can be started). "取消" stops the work, which then fails with
// DbFault::Cancelled. Everything here runs on the GUI thread.
class LongWorkWindow {
  public:
    LongWorkWindow(QWidget* parent, QString title);
    ~LongWorkWindow();
    LongWorkWindow(const LongWorkWindow&) = delete;
    LongWorkWindow& operator=(const LongWorkWindow&) = delete;

    // How long work runs before the window shows; tests shorten it.
    static void setDelay(int milliseconds);

  private:
    bool tick(qint64 rowsRead);
    void show();

    QWidget* parent_;
    QString title_;
    QElapsedTimer clock_;
    qint64 lastPaint_ = -1;
    bool stopped_ = false;
    QPointer<QDialog> window_;
    QLabel* elapsed_ = nullptr;
    QLabel* rows_ = nullptr;
    ProgressScope scope_;
};

}  // namespace orbista
