// The application speaks Chinese on a machine set up in English: Qt's own texts, the
// calendar, weekday names and long dates; while the day texts handed to SQL stay
// "yyyy-mm-dd" under the C, English and Chinese locales alike.
#include "app/chinesedesktop.h"
#include "common/datepicker.h"
#include "db/dayrange.h"
#include "outpatient/costtotal.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace orbista;

class TestChineseDesktop : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void machineIsEnglish();
    void qtTextsAreChinese();
    void calendarAndDatesAreChinese();
    void sqlDaysIgnoreTheLocale_data();
    void sqlDaysIgnoreTheLocale();
};

void TestChineseDesktop::initTestCase() {
    QVERIFY2(installChineseDesktop(), "Qt's Chinese translations (qt6-translations-l10n)");
}

void TestChineseDesktop::machineIsEnglish() {
    // main() gives this process an English machine locale before Qt starts.
    QCOMPARE(QLocale::system().language(), QLocale::English);
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
}

void TestChineseDesktop::qtTextsAreChinese() {
    QLineEdit edit;
    edit.setText(QStringLiteral("x"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << a->text();
    }
    QVERIFY2(texts.filter(QStringLiteral("复制")).size() == 1, qPrintable(texts.join(u'|')));
    QVERIFY2(texts.filter(QStringLiteral("粘贴")).size() == 1, qPrintable(texts.join(u'|')));
    // The buttons of Qt's own dialogs (print, page set-up, file) come from the same catalogue.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
}

void TestChineseDesktop::calendarAndDatesAreChinese() {
    const QDate sunday(2026, 3, 1);
    QCOMPARE(QLocale().toString(sunday, QLocale::LongFormat), QStringLiteral("2026年3月1日星期日"));
    QCOMPARE(QLocale().dayName(7), QStringLiteral("星期日"));
    DatePicker picker(QDateTime(sunday, QTime(8, 0)));
    QCOMPARE(picker.calendarWidget()->locale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(picker.calendarWidget()->locale().monthName(3), QStringLiteral("三月"));
    QCOMPARE(picker.text(), QStringLiteral("2026-03-01"));
}

void TestChineseDesktop::sqlDaysIgnoreTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
}

void TestChineseDesktop::sqlDaysIgnoreTheLocale() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QDateTime evening(QDate(2026, 3, 2), QTime(23, 59, 59));
    QCOMPARE(dayText(evening), QStringLiteral("2026-03-02"));
    QCOMPARE(dateTimeText(evening), QStringLiteral("2026-03-02 23:59:59"));

    // Through a real screen: its pickers hand their days to the statements unchanged.
    test::ScreenFixture fx;
    test::insertOutpatientCharges(fx.db());
    Tfrmmz_query_cost_total screen(fx.db());
    test::Driver d(&screen);
    d.click("rb_All");
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    QCOMPARE(screen.startDay(), QStringLiteral("2026-03-01"));
    QCOMPARE(screen.endDay(), QStringLiteral("2026-03-02"));
    d.click("SpeedButton1");
    QCOMPARE(fx.prompts().texts(), QStringList());
    QCOMPARE(d.rows("DBGrid2"), 5);
    installChineseDesktop();
}

int main(int argc, char** argv) {
    // An English machine: the locale Qt reads at start-up comes from these.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QApplication app(argc, argv);
    TestChineseDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chinesedesktop.moc"
