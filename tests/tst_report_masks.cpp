/*
 * Checks DisplayMask, which turns a Money amount or a QDateTime into display text by a pattern.
 * Each test builds the mask from pattern text, checks isDate, then formats. Numeric patterns use 0
 * for a forced digit, # for an optional one, a comma for grouping and semicolon-separated sections
 * for negative and zero values, and they round half away from zero. With no pattern an amount
 * prints as plain number text with trailing zeros trimmed, the same text plainNumberText gives.
 */
#include "report/displaymask.h"

#include <QTest>

using orbista::Money;
using orbista::report::DisplayMask;

class TestReportMasks : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void numericPatterns_data();
    void numericPatterns();
    void datePatterns_data();
    void datePatterns();
    void noMaskShowsPlainNumber_data();
    void noMaskShowsPlainNumber();
    void invalidDatePrintsNothing();
};

void TestReportMasks::numericPatterns_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const QString money = QStringLiteral("###,###,##0.00");
    QTest::newRow("grouped, two decimals") << money << "1234.5"
                                           << "1,234.50";
    QTest::newRow("grouped zero") << money << "0"
                                  << "0.00";
    QTest::newRow("grouped millions negative") << money << "-1234567.891"
                                               << "-1,234,567.89";
    // 0.005 is exactly half a cent and rounds up to 0.01; -0.005 mirrors it to -0.01.
    QTest::newRow("half cent rounds away from zero") << money << "0.005"
                                                     << "0.01";
    QTest::newRow("negative half cent rounds away") << money << "-0.005"
                                                    << "-0.01";
    // A value that rounds to zero prints without its sign.
    QTest::newRow("rounds to zero: no minus") << money << "-0.004"
                                              << "0.00";
    // Digits beyond the pattern's width are kept and grouped.
    QTest::newRow("more digits than the pattern") << money << "1234567890.12"
                                                  << "1,234,567,890.12";
    // Rounding comes before grouping: 999.999 becomes 1000.00, which then gains its comma.
    QTest::newRow("under a thousand") << money << "999.999"
                                      << "1,000.00";
    QTest::newRow("long grouped") << "###,###,###,##0.00"
                                  << "1234567890123.45"
                                  << "1,234,567,890,123.45";
    QTest::newRow("long grouped small") << "###,###,###,##0.00"
                                        << "0.1"
                                        << "0.10";
    QTest::newRow("plain two decimals") << "0.00"
                                        << "1234.567"
                                        << "1234.57";
    QTest::newRow("plain zero") << "0.00"
                                << "0"
                                << "0.00";
    QTest::newRow("plain half up") << "0.00"
                                   << "2.345"
                                   << "2.35";
    QTest::newRow("plain negative half") << "0.00"
                                         << "-2.345"
                                         << "-2.35";
    QTest::newRow("plain big") << "0.00"
                               << "123456789"
                               << "123456789.00";
    // Optional decimals print only as far as they are non-zero.
    const QString optional = QStringLiteral("###,###,###.##");
    QTest::newRow("optional digits") << optional << "1234.5"
                                     << "1,234.5";
    QTest::newRow("optional whole") << optional << "1234"
                                    << "1,234";
    QTest::newRow("optional rounds") << optional << "1234.567"
                                     << "1,234.57";
    // 1234.004 rounds to 1234.00, so both decimals are dropped and the point goes with them.
    QTest::newRow("optional trailing zeros dropped") << optional << "1234.004"
                                                     << "1,234";
    // With no forced digit before the point, 0.5 prints as ".5" and 0 prints as nothing.
    QTest::newRow("optional below one") << optional << "0.5"
                                        << ".5";
    QTest::newRow("optional zero is blank") << optional << "0"
                                            << "";
    QTest::newRow("optional negative") << optional << "-1234.5"
                                       << "-1,234.5";
    QTest::newRow("one decimal") << "###,###,##0.0"
                                 << "1234.56"
                                 << "1,234.6";
    QTest::newRow("one decimal zero") << "###,###,##0.0"
                                      << "0"
                                      << "0.0";
    QTest::newRow("one decimal half") << "###,###,##0.0"
                                      << "0.05"
                                      << "0.1";
    QTest::newRow("long one decimal") << "###,###,###,##0.0"
                                      << "1234567.25"
                                      << "1,234,567.3";
    // Forced decimals still print when the whole part is optional.
    QTest::newRow("forced decimals under #") << "#.00"
                                             << "0.1"
                                             << ".10";
    QTest::newRow("all optional zero") << "#.##"
                                       << "0"
                                       << "";
    // With no decimals, 2.5 rounds to 3 and -2.5 to -3.
    QTest::newRow("no decimals rounds") << "0"
                                        << "2.5"
                                        << "3";
    QTest::newRow("no decimals negative") << "0"
                                          << "-2.5"
                                          << "-3";
    // 999.5 rounds to 1000, which then needs a group separator.
    QTest::newRow("grouping carries") << "#,##0"
                                      << "999.5"
                                      << "1,000";
    QTest::newRow("leading zeros") << "000"
                                   << "7"
                                   << "007";
    // Sections are positive;negative;zero. The negative section gets the magnitude, so -5 prints
    // as (5.00), and 0 prints the zero section's literal text.
    QTest::newRow("negative section") << "0.00;(0.00);零"
                                      << "-5"
                                      << "(5.00)";
    QTest::newRow("zero section") << "0.00;(0.00);零"
                                  << "0"
                                  << "零";
    // Characters that are not pattern symbols are copied as they stand.
    QTest::newRow("literal prefix") << "￥#,##0.00"
                                    << "12"
                                    << "￥12.00";
    // Missing decimal places are padded with zeros.
    QTest::newRow("more decimals than held") << "0.000000"
                                             << "1.2345"
                                             << "1.234500";
}

void TestReportMasks::numericPatterns() {
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // Values enter as decimal text through Money::parse, so each case starts from the exact amount
    // written.
    const auto money = Money::parse(value);
    QVERIFY(money.has_value());
    const DisplayMask mask(pattern);
    QVERIFY(!mask.isDate());
    QCOMPARE(mask.format(*money), expected);
}

void TestReportMasks::datePatterns_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTest::newRow("day") << "yyyy-mm-dd" << afternoon << "2024-03-05";
    QTest::newRow("day and time") << "yyyy-mm-dd hh:nn:ss" << afternoon << "2024-03-05 14:07:09";
    // Right after hh, mm means minutes; elsewhere it is the month, while nn is minutes in either
    // place.
    QTest::newRow("minutes after hours") << "hh:mm" << afternoon << "14:07";
    QTest::newRow("chinese words") << "yyyy年mm月dd日" << afternoon << "2024年03月05日";
    QTest::newRow("short year") << "yy/mm/dd" << afternoon << "24/03/05";
    // An empty pattern is not a date mask, yet it still formats a moment as full date and time.
    QTest::newRow("no mask") << "" << afternoon << "2024-03-05 14:07:09";
    QTest::newRow("last second of a year")
        << "yyyy-mm-dd hh:nn:ss" << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
        << "2026-12-31 23:59:59";
    QTest::newRow("midnight") << "yyyy-mm-dd hh:nn:ss"
                              << QDateTime(QDate(2026, 11, 30), QTime(0, 0))
                              << "2026-11-30 00:00:00";
    // Years are zero-padded to four digits, so year 999 prints as 0999.
    QTest::newRow("a year of three digits")
        << "yyyy-mm-dd" << QDateTime(QDate(999, 1, 2), QTime(0, 0)) << "0999-01-02";
}

void TestReportMasks::datePatterns() {
    QFETCH(QString, pattern);
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    const DisplayMask mask(pattern);
    QCOMPARE(mask.isDate(), !pattern.isEmpty());
    QCOMPARE(mask.format(when), expected);
}

void TestReportMasks::noMaskShowsPlainNumber_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Trailing zeros of the fraction are trimmed.
    QTest::newRow("decimals trimmed") << "1234.5000"
                                      << "1234.5";
    QTest::newRow("whole") << "12"
                           << "12";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("negative fraction") << "-0.25"
                                       << "-0.25";
}

void TestReportMasks::noMaskShowsPlainNumber() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // The empty mask and plainNumberText must give the same text.
    QCOMPARE(DisplayMask().format(*Money::parse(value)), expected);
    QCOMPARE(orbista::report::plainNumberText(*Money::parse(value)), expected);
}

void TestReportMasks::invalidDatePrintsNothing() {
    // An invalid QDateTime formats as an empty string, not as a partial date.
    QCOMPARE(DisplayMask(QStringLiteral("yyyy-mm-dd")).format(QDateTime()), QString());
}

QTEST_GUILESS_MAIN(TestReportMasks)
#include "tst_report_masks.moc"
