// Pinyin initials of window captions, by which the screen finder finds windows.
#include "app/commandtable.h"
#include "app/screens.h"
#include "common/pinyininitials.h"
#include "screenkit/screenregistry.h"

#include <QTest>

using namespace orbista;

class TestPinyinInitials : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initials_data();
    void initials();
    void everyCaptionHasInitials();
};

void TestPinyinInitials::initials_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initials");
    QTest::newRow("menu item") << "收入统计表"
                               << "srtjb";
    // Both kinds of parenthesis are dropped, and the initials run on across them.
    QTest::newRow("brackets dropped") << "病人住院收入汇总表(总收入)"
                                      << "brzysrhzbzsr";
    // The corner brackets and & are dropped, and the Latin M is lowercased.
    QTest::newRow("menu title") << "【门诊信息查询&M】"
                                << "mzxxcxm";
    // In 调价, 调 must read as the t of tiao, not d.
    QTest::newRow("two readings: 调价") << "药品调价盘点"
                                        << "yptjpd";
    QTest::newRow("two readings: 重新") << "重新登录"
                                        << "cxdl";
    QTest::newRow("two readings: 进行") << "按照科室进行费用查询"
                                        << "azksjxfycx";
    QTest::newRow("letters and digits") << "TForm2 门诊"
                                        << "tform2mz";
    // A character the table lacks is kept as it stands, so the output may hold a character other
    // than a letter.
    QTest::newRow("unknown character kept") << "龘表"
                                            << "龘b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPinyinInitials::initials() {
    QFETCH(QString, text);
    QFETCH(QString, initials);
    QCOMPARE(pinyinInitials(text), initials);
}

// Captions come from the command table's menu, panel and screen captions and from every registered
// screen; every character of their initials must be ASCII, and a failure names the caption with
// its initials.
void TestPinyinInitials::everyCaptionHasInitials() {
    // Every caption a window can be found by reads as letters only: the table covers them.
    registerAllScreens();
    QStringList captions;
    for (const ScreenCommand& c : screenCommands()) {
        captions << c.menuCaption << c.panelCaption << c.screenCaption;
    }
    for (const ScreenRecord& r : registeredScreens()) {
        captions << r.caption;
    }
    for (const QString& caption : captions) {
        const QString initials = pinyinInitials(caption);
        for (const QChar c : initials) {
            QVERIFY2(c.unicode() < 0x80, qPrintable(caption + u' ' + initials));
        }
    }
}

QTEST_GUILESS_MAIN(TestPinyinInitials)
#include "tst_pinyininitials.moc"
