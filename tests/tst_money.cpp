/*
 * Checks Money, an amount held as a signed 64-bit count of ten-thousandths of a yuan, with Qt Test
 * data-driven slots: each _data slot fills a table and its partner slot fetches one row per run.
 * The rows cover parsing and grouped output, refusal of malformed text, exact sums,
 * half-away-from-zero rounding, conversion from database variants, products, and holding at
 * ±kMaxRaw instead of wrapping. parse and fromVariant return an optional, and the tests
 * dereference it only where the text is known to parse.
 */
#include "db/money.h"

#include <QTest>

#include <cmath>

using orbista::Money;

class TestMoney : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void groupedText_data();
    void groupedText();
    void parse_data();
    void parse();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void hundredThousandCentsSumExactly();
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void fromVariant_data();
    void fromVariant();
    void timesRoundsTheProduct();
    void stopsAtTheEdgeOfTheRange_data();
    void stopsAtTheEdgeOfTheRange();
    void tooLargeToHoldIsMalformed();
};

void TestMoney::groupedText_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("grouped");
    // 999.995 rounds half away from zero to 1000.00 first, so a separator appears that the
    // unrounded amount would not need.
    QTest::newRow("under a thousand") << "999.995"
                                      << "1,000.00";
    QTest::newRow("millions") << "3519330.38"
                              << "3,519,330.38";
    QTest::newRow("negative") << "-1234567.891"
                              << "-1,234,567.89";
    QTest::newRow("small negative") << "-0.5"
                                    << "-0.50";
    QTest::newRow("exactly three digits") << "-123"
                                          << "-123.00";
}

void TestMoney::groupedText() {
    QFETCH(QString, amount);
    QFETCH(QString, grouped);
    QCOMPARE(Money::parse(amount)->toGroupedString(2), grouped);
    // The grouped text parses back to the same two-decimal amount, so parse accepts the commas
    // that toGroupedString writes.
    QCOMPARE(Money::parse(grouped)->toString(2), Money::parse(amount)->toString(2));
}

void TestMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("raw");
    // raw is in ten-thousandths: 123 × 10000 = 1230000.
    QTest::newRow("integer") << "123" << 1230000LL;
    QTest::newRow("two decimals") << "12.34" << 123400LL;
    QTest::newRow("four decimals, server text") << "0.0100" << 100LL;
    QTest::newRow("negative") << "-5.5" << -55000LL;
    QTest::newRow("plus sign") << "+3." << 30000LL;
    QTest::newRow("leading point") << ".5" << 5000LL;
    QTest::newRow("grouping") << "1,234,567.89" << 12345678900LL;
    // The fifth decimal rounds into the fourth: 0.00005 is half a raw unit and goes up to 1, while
    // 0.00004 goes down to 0.
    QTest::newRow("fifth decimal rounds up") << "0.00005" << 1LL;
    QTest::newRow("fifth decimal rounds down") << "0.00004" << 0LL;
    QTest::newRow("negative rounds away") << "-0.00005" << -1LL;
    QTest::newRow("blanks") << "  7.25 " << 72500LL;
    // 922337203685.4775 gives 9223372036854775 raw, with every digit kept.
    QTest::newRow("big") << "922337203685.4775" << 9223372036854775LL;
}

void TestMoney::parse() {
    QFETCH(QString, text);
    QFETCH(qlonglong, raw);
    const auto m = Money::parse(text);
    QVERIFY(m.has_value());
    QCOMPARE(m->raw(), raw);
}

void TestMoney::rejectsMalformed_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("letters") << "12a";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    // A quote and trailing words make the whole text malformed; parse does not take the leading 1
    // out of it.
    QTest::newRow("injection") << "1'; drop table mz_cost --";
}

void TestMoney::rejectsMalformed() {
    QFETCH(QString, text);
    QVERIFY(!Money::parse(text).has_value());
}

void TestMoney::hundredThousandCentsSumExactly() {
    Money sum;
    const Money cent = *Money::parse(u"0.01");
    // 100000 additions of raw 100 must give raw 10000000, which is exactly 1000 yuan; summing 0.01
    // as a double that many times would drift from 1000.
    for (int i = 0; i < 100000; ++i) {
        sum += cent;
    }
    QCOMPARE(sum, Money::fromYuan(1000));
    QCOMPARE(sum.toString(), QStringLiteral("1000.00"));
}

void TestMoney::roundsHalfAwayFromZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // 2.675 is exact as raw 26750, so it rounds up to 2.68; a double holding 2.675 sits just below
    // it and would round down.
    QTest::newRow("2.675 to 2") << "2.675" << 2 << "2.68";
    QTest::newRow("-2.675 to 2") << "-2.675" << 2 << "-2.68";
    QTest::newRow("2.665 to 2") << "2.665" << 2 << "2.67";
    QTest::newRow("0.05 to 1") << "0.05" << 1 << "0.1";
    // Only the first dropped digit decides: 0.0049 becomes 0.00, never 0.005 and then 0.01.
    QTest::newRow("0.0049 to 2") << "0.0049" << 2 << "0.00";
    QTest::newRow("0.995 to 2") << "0.995" << 2 << "1.00";
    QTest::newRow("12.5 to 0") << "12.5" << 0 << "13";
    QTest::newRow("four decimals") << "1.2345" << 4 << "1.2345";
}

void TestMoney::roundsHalfAwayFromZero() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(text)->toString(decimals), expected);
    // rounded() must agree with toString's own rounding at the same number of places.
    QCOMPARE(Money::parse(text)->rounded(decimals).toString(decimals), expected);
}

void TestMoney::fromVariant_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // 0.1 + 0.2 as a double is slightly above 0.3; at four places the conversion shows 0.3000.
    QTest::newRow("sqlite real") << QVariant(0.1 + 0.2) << "0.3000";
    QTest::newRow("sqlite integer") << QVariant(qlonglong(42)) << "42.0000";
    QTest::newRow("odbc high precision text")
        << QVariant(QStringLiteral("1234.5600")) << "1234.5600";
    QTest::newRow("odbc negative text") << QVariant(QStringLiteral("-0.0100")) << "-0.0100";
}

void TestMoney::fromVariant() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const auto m = Money::fromVariant(value);
    QVERIFY(m.has_value());
    QCOMPARE(m->toString(4), expected);
    // An empty QVariant gives no value, not zero.
    QVERIFY(!Money::fromVariant(QVariant()).has_value());
}

void TestMoney::timesRoundsTheProduct() {
    QCOMPARE(Money::parse(u"12.34")->times(*Money::parse(u"3")).toString(4),
             QStringLiteral("37.0200"));
    // 0.0001 × 0.5 is half a raw unit and rounds away from zero to raw 1.
    QCOMPARE(Money::parse(u"0.0001")->times(*Money::parse(u"0.5")).toString(4),
             QStringLiteral("0.0001"));
    // Multiplying by a plain integer: 19.99 × 3 = 59.97, shown with two places by default.
    QCOMPARE((Money::parse(u"19.99").value() * 3).toString(), QStringLiteral("59.97"));
}

// Figures beyond ±(2^63 − 1) ten-thousandths hold at the edge instead of wrapping round to the
// other sign (each case once made the sanitizers report a signed overflow).
void TestMoney::stopsAtTheEdgeOfTheRange_data() {
    QTest::addColumn<Money>("result");
    QTest::addColumn<std::int64_t>("expectedRaw");
    // kMaxRaw equals INT64_MAX, as the last parse check shows, and the range is symmetric, so
    // INT64_MIN is one below its bottom.
    const std::int64_t edge = Money::kMaxRaw;
    const Money top = Money::fromRaw(edge);
    const Money bottom = Money::fromRaw(-edge);
    QTest::newRow("lowest raw value") << Money::fromRaw(INT64_MIN) << -edge;
    // fromRaw has already held INT64_MIN at -kMaxRaw, so negating it gives +kMaxRaw with no
    // overflow.
    QTest::newRow("its negation") << -Money::fromRaw(INT64_MIN) << edge;
    QTest::newRow("top plus a fen") << top + Money::fromRaw(100) << edge;
    QTest::newRow("top minus a negative") << top - Money::fromRaw(-15000) << edge;
    QTest::newRow("bottom minus a fen") << bottom - Money::fromRaw(100) << -edge;
    QTest::newRow("top times two") << top * 2 << edge;
    QTest::newRow("top times minus two") << top * -2 << -edge;
    QTest::newRow("top times itself") << top.times(top) << edge;
    // Top is 922337203685477.5807 yuan; rounding up to 922337203685478 would pass the edge, so the
    // result holds at kMaxRaw.
    QTest::newRow("top rounded to yuan") << top.rounded(0) << edge;
    QTest::newRow("bottom rounded to yuan") << bottom.rounded(0) << -edge;
    // INT64_MAX / 1000 yuan is about 9.2 × 10^15 yuan, which, scaled by 10000, exceeds INT64_MAX
    // about ten times over.
    QTest::newRow("yuan beyond the range") << Money::fromYuan(INT64_MAX / 1000) << edge;
    QTest::newRow("double beyond the range") << Money::fromDouble(1e300) << edge;
    QTest::newRow("double below the range") << Money::fromDouble(-1e300) << -edge;
    // NaN has no side to hold at and becomes zero.
    QTest::newRow("not a number") << Money::fromDouble(std::nan("")) << std::int64_t{0};
    // Inside the range nothing is clamped: kMaxRaw − 5 + 3 = kMaxRaw − 2.
    QTest::newRow("inside stays exact") << Money::fromRaw(edge - 5) + Money::fromRaw(3) << edge - 2;
}

void TestMoney::stopsAtTheEdgeOfTheRange() {
    QFETCH(Money, result);
    QFETCH(std::int64_t, expectedRaw);
    QCOMPARE(result.raw(), expectedRaw);
}

void TestMoney::tooLargeToHoldIsMalformed() {
    QVERIFY(Money::parse(u"922337203685477.5807").has_value());
    // The largest text that parses is kMaxRaw ten-thousandths; a whole yuan above it, or anything
    // below -kMaxRaw, is refused rather than held at the edge.
    QVERIFY(!Money::parse(u"922337203685478").has_value());
    QVERIFY(!Money::parse(u"-922337203685479.1").has_value());
    QCOMPARE(Money::parse(u"-922337203685477.5807")->raw(), -Money::kMaxRaw);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
