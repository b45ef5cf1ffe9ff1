#include "common/localzone.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <ctime>

using namespace orbista;

// The local zone a program runs in, read once: the same zone as the system's when the
// operator names none, and the operator's own when TZ names one.
class TestLocalZone : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { qunsetenv("TZ"); }
    void theSystemsZoneWhenNoneIsNamed();
    void theOperatorsZoneIsKept();
};

namespace {

// Seconds east of UTC of local noon in winter and in summer.
QString localOffsets() {
    tzset();
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0));
    const QDateTime summer(QDate(2026, 7, 15), QTime(12, 0));
    return QStringLiteral("%1 %2").arg(winter.offsetFromUtc()).arg(summer.offsetFromUtc());
}

}  // namespace

void TestLocalZone::theSystemsZoneWhenNoneIsNamed() {
    qunsetenv("TZ");
    const QString offsets = localOffsets();
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    keepLocalZoneRead();
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    QCOMPARE(localOffsets(), offsets);
    QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
}

void TestLocalZone::theOperatorsZoneIsKept() {
    // China Standard Time in the C library's own notation, which needs no zone files.
    qputenv("TZ", QByteArray("CST-8"));
    keepLocalZoneRead();
    QCOMPARE(qgetenv("TZ"), QByteArray("CST-8"));
    QCOMPARE(localOffsets(), QStringLiteral("28800 28800"));
}

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_localzone.moc"
