/*
 * Shows a delayed progress dialog for long database work. tick receives the rows read so far
 * through the callback given to scope_; it throttles painting, builds the dialog on the first
 * paint past the delay, and returns whether the work should go on. Cancel only sets stopped_, and
 * the next tick turns that into false.
 */
#include "common/longworkwindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>

namespace orbista {

namespace {

// Atomic and shared by every window, so a test's setDelay applies to all of them at once; it is
// compared against elapsed milliseconds.
std::atomic<int> delayMs{1000};
// Often enough for the time to read smoothly, seldom enough to cost the work nothing.
constexpr qint64 kPaintEveryMs = 100;

}  // namespace

LongWorkWindow::LongWorkWindow(QWidget* parent, QString title)
    : parent_(parent),
      title_(std::move(title)),
      scope_([this](qint64 rowsRead) { return tick(rowsRead); }) {
    clock_.start();
}

LongWorkWindow::~LongWorkWindow() {
    // QPointer reads null if the dialog was already destroyed with its parent, and deleting null
    // does nothing.
    delete window_.data();
}

void LongWorkWindow::setDelay(int milliseconds) {
    delayMs = milliseconds;
}

bool LongWorkWindow::tick(qint64 rowsRead) {
    const qint64 now = clock_.elapsed();
    // Before the delay nothing is shown; once cancelled, each tick returns false at once.
    if (stopped_ || now < delayMs) {
        return !stopped_;
    }
    // -1 means never painted; after a paint at 1000 ms, ticks before 1100 ms return true without
    // painting.
    if (lastPaint_ >= 0 && now - lastPaint_ < kPaintEveryMs) {
        return true;
    }
    lastPaint_ = now;
    if (!window_) {
        show();
    }
    elapsed_->setText(QStringLiteral("已用时间：%1 秒").arg(double(now) / 1000.0, 0, 'f', 1));
    rows_->setText(rowsRead > 0 ? QStringLiteral("已读取：%1 行").arg(rowsRead)
                                : QStringLiteral("已读取：—"));
    QApplication::processEvents();
    return !stopped_;
}

void LongWorkWindow::show() {
    auto* window = new QDialog(parent_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("longWorkWindow"));
    window->setWindowTitle(title_);
    window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(window);
    auto* what = new QLabel(title_ + QStringLiteral(" 正在查询…"), window);
    what->setObjectName(QStringLiteral("longWorkTitle"));
    elapsed_ = new QLabel(window);
    elapsed_->setObjectName(QStringLiteral("longWorkElapsed"));
    rows_ = new QLabel(window);
    rows_->setObjectName(QStringLiteral("longWorkRows"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), window);
    cancel->setObjectName(QStringLiteral("longWorkCancel"));
    QObject::connect(cancel, &QPushButton::clicked, window, [this, cancel] {
        stopped_ = true;
        cancel->setEnabled(false);
    });
    layout->addWidget(what);
    layout->addWidget(elapsed_);
    layout->addWidget(rows_);
    layout->addWidget(cancel);
    window_ = window;
    window->show();
}

}  // namespace orbista
