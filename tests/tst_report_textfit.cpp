// How a text is made to fit the frame it prints in: blanks close up, figures shrink, names
// break into lines or are cut, and whatever comes out fits.
#include "report/textfit.h"

#include <QTest>

using namespace orbista::report;

class TestReportTextFit : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void textsFitTheirFrames_data();
    void textsFitTheirFrames();
    void widthsFollowTheFontSize();
    void figuresAreRecognised_data();
    void figuresAreRecognised();
};

void TestReportTextFit::textsFitTheirFrames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("frame");  // mm
    QTest::addColumn<bool>("figure");
    // same: as given; closed: fewer blanks, same size; shrunk: smaller, down to 7 pt at most
    // (10 pt × 70 %); tiny: a figure under that; lines: broken at no less than 7 pt; cut: at
    // 7 pt, ending in "…".
    QTest::addColumn<QString>("outcome");
    const QString longName = QStringLiteral("注射用哌拉西林钠他唑巴坦钠");
    QTest::newRow("a short name") << "内科" << QSizeF(30, 7) << false << "same";
    QTest::newRow("a caption spread with blanks")
        << "药    房    本    期    进    药    金    额" << QSizeF(50, 7) << false << "closed";
    QTest::newRow("a month's total in a narrow cell")
        << "186,684.01" << QSizeF(15.5, 8) << true << "shrunk";
    QTest::newRow("a size and batch") << "8cm*10cm*8层" << QSizeF(23, 7) << false << "shrunk";
    QTest::newRow("a year's total in a narrow cell")
        << "1,907,361.41" << QSizeF(15.5, 8) << true << "tiny";
    QTest::newRow("a long name in a tall cell") << longName << QSizeF(28, 12) << false << "lines";
    QTest::newRow("a long name in a low cell") << longName << QSizeF(20, 5) << false << "cut";
}

void TestReportTextFit::textsFitTheirFrames() {
    QFETCH(QString, text);
    QFETCH(QSizeF, frame);
    QFETCH(bool, figure);
    QFETCH(QString, outcome);
    TextMeasure measure;
    const FontSpec font;  // 宋体 10 pt
    const FittedText fitted = fitText(measure, text, font, frame, figure);
    QVERIFY2(measure.fits(fitted.font, fitted.text, frame),
             qPrintable(QStringLiteral("%1 at %2 pt: %3 mm")
                            .arg(fitted.text)
                            .arg(fitted.font.pointSize)
                            .arg(measure.widthMm(fitted.font, fitted.text))));
    QCOMPARE(fitted.font.family, font.family);
    QCOMPARE(fitted.cut, outcome == u"cut");
    const auto withoutBreaks = [](QString t) { return t.remove(u'\n').remove(u' '); };
    if (outcome == u"same") {
        QCOMPARE(fitted.text, text);
        QCOMPARE(fitted.font, font);
    } else if (outcome == u"closed") {
        QCOMPARE(fitted.font, font);
        QVERIFY(fitted.text.size() < text.size());
        QVERIFY(fitted.text.contains(u' '));  // still spread, only less
        QCOMPARE(withoutBreaks(fitted.text), withoutBreaks(text));
    } else if (outcome == u"shrunk" || outcome == u"tiny") {
        QCOMPARE(fitted.text, text);
        QVERIFY(fitted.font.pointSize < font.pointSize);
        QCOMPARE(fitted.font.pointSize >= 7, outcome == u"shrunk");
    } else if (outcome == u"lines") {
        QVERIFY(fitted.text.contains(u'\n'));
        QCOMPARE(withoutBreaks(fitted.text), withoutBreaks(text));
        QVERIFY(fitted.font.pointSize >= 7);
    } else {
        QVERIFY(fitted.text.endsWith(QChar(0x2026)));
        QVERIFY(text.startsWith(withoutBreaks(fitted.text).chopped(1)));
        QCOMPARE(fitted.font.pointSize, 7.0);
    }
}

// Widths scale with the size, so a shrunk font is measured as exactly as the item's own.
void TestReportTextFit::widthsFollowTheFontSize() {
    TextMeasure measure;
    FontSpec ten;
    FontSpec five;
    five.pointSize = 5;
    const QString text = QStringLiteral("合计 1,234.50");
    QVERIFY(measure.widthMm(ten, text) > 10);
    QCOMPARE(measure.widthMm(five, text) * 2, measure.widthMm(ten, text));
    // A Chinese character is a full em: 10 pt is 3.53 mm.
    QVERIFY(std::abs(measure.widthMm(ten, QStringLiteral("药")) - 10 * 25.4 / 72) < 0.05);
    QCOMPARE(measure.widthMm(ten, QStringLiteral("药品\n药")), measure.widthMm(ten, "药品"));
}

void TestReportTextFit::figuresAreRecognised_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("figure");
    QTest::newRow("amount") << "1,234.50" << true;
    QTest::newRow("negative") << "-3" << true;
    QTest::newRow("yuan") << "￥12.00" << true;
    QTest::newRow("percent") << "12%" << true;
    QTest::newRow("a day") << "2026-03-01" << true;
    QTest::newRow("a size") << "0.25mg*100片" << false;
    QTest::newRow("a name") << "内科" << false;
    QTest::newRow("no digit") << "-.-" << false;
}

void TestReportTextFit::figuresAreRecognised() {
    QFETCH(QString, text);
    QFETCH(bool, figure);
    QCOMPARE(looksLikeFigure(text), figure);
}

QTEST_MAIN(TestReportTextFit)
#include "tst_report_textfit.moc"
