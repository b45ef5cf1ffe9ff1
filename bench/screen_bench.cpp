// Times the outpatient income statistics screen over a long period on a demo database: how
// soon its charge list shows rows after 查询, when every row is in, and the memory held after
// the run and at its peak while a second run replaces the first.
//   screen_bench DB [from yyyy-mm-dd] [to yyyy-mm-dd]   (QT_QPA_PLATFORM=offscreen works)
#include "common/datepicker.h"
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "outpatient/costtotal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

namespace {

long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// One 查询: milliseconds until the list shows rows, and until every row is in.
std::pair<qint64, qint64> run(QWidget& screen, orbista::ResultGrid& list) {
    QElapsedTimer timer;
    timer.start();
    qint64 firstRows = -1;
    // The first rows can show while the click is still being handled; look from a timer.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (firstRows < 0 && list.model()->rowCount() > 0) {
            firstRows = timer.elapsed();
        }
    });
    watch.start(5);
    screen.findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    while (list.resultModel()->stillReading() || list.model()->rowCount() == 0) {
        QTest::qWait(5);
        if (timer.elapsed() > 600'000) {
            break;
        }
    }
    if (firstRows < 0) {
        firstRows = timer.elapsed();
    }
    return {firstRows, timer.elapsed()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_bench DB [from] [to]\n");
        return 2;
    }
    const QDate from = argc > 2 ? QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate)
                                : QDate(2025, 12, 13);
    const QDate to = argc > 3 ? QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate)
                              : QDate(2026, 12, 12);
    orbista::Database db;
    db.openSqlite(QString::fromLocal8Bit(argv[1]));
    orbista::Session& s = orbista::Session::current();
    s.hospitalName = QStringLiteral("演示医院");
    s.operatorName = QStringLiteral("周敏");
    s.loginDepartmentCode = QStringLiteral("01");

    orbista::Tfrmmz_query_cost_total screen(db);
    screen.show();
    QTest::qWait(50);
    screen.findChild<orbista::DatePicker*>(QStringLiteral("DateTimePicker1"))
        ->setValue(QDateTime(from, QTime(0, 0)));
    screen.findChild<orbista::DatePicker*>(QStringLiteral("DateTimePicker2"))
        ->setValue(QDateTime(to, QTime(23, 59, 59)));
    screen.findChild<QRadioButton*>(QStringLiteral("rb_All"))->setChecked(true);
    auto& list = *screen.findChild<orbista::ResultGrid*>(QStringLiteral("DBGrid2"));
    const long before = statusKb("VmRSS:");
    const auto [first1, all1] = run(screen, list);
    const int rows = list.model()->rowCount();
    const long after1 = statusKb("VmRSS:");
    const auto [first2, all2] = run(screen, list);
    const long after2 = statusKb("VmRSS:");
    std::printf("%s..%s: %d rows\n", qPrintable(from.toString(Qt::ISODate)),
                qPrintable(to.toString(Qt::ISODate)), rows);
    std::printf("first run:  rows on screen %lld ms, all rows %lld ms\n",
                static_cast<long long>(first1), static_cast<long long>(all1));
    std::printf("second run: rows on screen %lld ms, all rows %lld ms\n",
                static_cast<long long>(first2), static_cast<long long>(all2));
    std::printf("resident: before %ld MB, after a run %ld MB, after a second %ld MB, peak %ld MB\n",
                before / 1024, after1 / 1024, after2 / 1024, statusKb("VmHWM:") / 1024);
    return 0;
}
