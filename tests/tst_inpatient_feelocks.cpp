// The fee lock and unlock queries (Tfrmzy_query_lock, Tfrmzy_query_unlock) driven through the
// real dialogs: the patients page stays blank until a query finds patients, the state lists,
// the exact-number log and the messages.
#include "common/resultgrid.h"
#include "inpatient/feelocks.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

using namespace orbista;

namespace {

// Collects one field's text from every row of the named grid, in the grid's row order. It returns
// an empty list when the grid has no result yet, because the loop tests rows before reading its
// record count.
QStringList column(const test::Driver& d, const char* grid, const char16_t* field) {
    QStringList values;
    ResultSet* rows = d.get<ResultGrid>(grid)->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        values << rows->text(row, rows->columnIndex(field));
    }
    return values;
}

}  // namespace

// Each test function, and each data row, builds its own ScreenFixture with the ward data and its
// own dialog, so no database or dialog state carries over from one case to the next.
class TestInpatientFeeLocks : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensOnTheLogPage_data();
    void opensOnTheLogPage();
    void patientsInTheState_data();
    void patientsInTheState();
    void nobodyInTheStateKeepsThePage();
    void logOfOneNumber_data();
    void logOfOneNumber();
    void enterRunsOnlyTheLockLog();
};

// Each row pairs the class name given to FeeLockScreen::variant with the window caption and the
// first status panel text that this variant must show.
void TestInpatientFeeLocks::opensOnTheLogPage_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::newRow("lock") << "Tfrmzy_query_lock"
                          << "费用上锁查询"
                          << "费用上锁情况查询";
    QTest::newRow("unlock") << "Tfrmzy_query_unlock"
                            << "费用解锁查询"
                            << "费用解锁查询   住院管理系统";
}

// Checks the dialog straight after show(). Tab index 1 is current, the second status panel holds
// the operator name from the fixture, and the number combo is already filled with four entries.
void TestInpatientFeeLocks::opensOnTheLogPage() {
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    test::ScreenFixture world;
    test::insertWard(world.db());
    // One FeeLockScreen class serves both screens; variant() picks the behaviour from the class
    // name string.
    FeeLockScreen dialog(world.db(), FeeLockScreen::variant(screen));
    test::Driver d(&dialog);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(d.get<QTabWidget>("PageControl1")->currentIndex(), 1);
    QCOMPARE(dialog.statusPanelText(0), status);
    QCOMPARE(dialog.statusPanelText(1), QStringLiteral("张收"));
    QCOMPARE(d.get<QComboBox>("ComboBoxin")->count(), 4);
    // The number list is read, but the patients page stays blank until its own query.
    QVERIFY(!d.get<ResultGrid>("DBGrid2")->resultModel()->result());
}

// The expected numbers are listed in sorted order, because the test sorts the grid column before
// comparing, so the query's own row order does not matter.
void TestInpatientFeeLocks::patientsInTheState_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("numbers");
    // 1003 has no state and is in neither list; 2001 is unlocked but discharged.
    QTest::newRow("locked") << "Tfrmzy_query_lock" << QStringList{"1002", "10021"};
    QTest::newRow("unlocked") << "Tfrmzy_query_unlock" << QStringList{"1001"};
}

// Pressing bitbtnquery must fill DBGrid2 with the patients in this variant's state. Finding
// patients must not raise any prompt.
void TestInpatientFeeLocks::patientsInTheState() {
    QFETCH(QString, screen);
    QFETCH(QStringList, numbers);
    test::ScreenFixture world;
    test::insertWard(world.db());
    FeeLockScreen dialog(world.db(), FeeLockScreen::variant(screen));
    test::Driver d(&dialog);
    dialog.show();
    d.click("bitbtnquery");
    QStringList shown = column(d, "DBGrid2", u"code");
    shown.sort();
    QCOMPARE(shown, numbers);
    // An empty prompt list shows that no message box was raised.
    QCOMPARE(world.prompts().texts(), QStringList());
}

// Runs the lock query once to fill the grid with two patients. It then changes the state in the
// database directly, so that the second query finds nobody.
void TestInpatientFeeLocks::nobodyInTheStateKeepsThePage() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    FeeLockScreen dialog(world.db(), FeeLockScreen::variant("Tfrmzy_query_lock"));
    test::Driver d(&dialog);
    dialog.show();
    d.click("bitbtnquery");
    QCOMPARE(d.rows("DBGrid2"), 2);
    // Setting status1 to the unlock value on every zy_in row leaves no patient in the locked
    // state.
    world.db().execute(QStringLiteral("update zy_in set status1='解锁'"));
    d.click("bitbtnquery");
    // The empty second run must give exactly one message, titled and with the Question icon, and
    // must not clear the grid.
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的在院患者！")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    QCOMPARE(d.rows("DBGrid2"), 2);  // the earlier patients stay on display
}

// Each row types a number into ComboBoxin and lists the expected memo texts in grid order. An
// empty list means the query must report no data. firstDate is the displayed text in column 1 of
// the first row.
void TestInpatientFeeLocks::logOfOneNumber_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QString>("firstDate");
    QTest::newRow("two locks") << "Tfrmzy_query_lock"
                               << "1002" << QStringList{"欠费", "再次欠费"} << "2026-02-28 16:20";
    // "100" matches nothing even though 1001 and 1002 begin with it, so the number is compared
    // whole.
    QTest::newRow("exact, not a prefix") << "Tfrmzy_query_lock"
                                         << "100" << QStringList{} << "";
    QTest::newRow("blanks around match nothing") << "Tfrmzy_query_lock"
                                                 << " 1002" << QStringList{} << "";
    QTest::newRow("a number not in the list")
        << "Tfrmzy_query_lock"
        << "10021" << QStringList{"待结算"} << "2026-03-01 09:00";
    // An apostrophe inside the typed number must behave as an ordinary character: the only outcome
    // is the no-data message.
    QTest::newRow("quote") << "Tfrmzy_query_unlock"
                           << "10'01" << QStringList{} << "";
    // The expected date text differs in form between variants: the unlock row includes seconds and
    // the lock rows do not.
    QTest::newRow("unlock") << "Tfrmzy_query_unlock"
                            << "1001" << QStringList{"已补交"} << "2026-02-27 09:05:00";
}

// Types the number and presses the query button. The memo column that is checked depends on the
// variant: lockmemo on the lock screen, unlockmemo on the unlock screen.
void TestInpatientFeeLocks::logOfOneNumber() {
    QFETCH(QString, screen);
    QFETCH(QString, typed);
    QFETCH(QStringList, reasons);
    QFETCH(QString, firstDate);
    test::ScreenFixture world;
    test::insertWard(world.db());
    FeeLockScreen dialog(world.db(), FeeLockScreen::variant(screen));
    test::Driver d(&dialog);
    dialog.show();
    d.type("ComboBoxin", typed);
    d.click("query");
    const bool locks = screen == QStringLiteral("Tfrmzy_query_lock");
    QCOMPARE(column(d, "DBGrid1", locks ? u"lockmemo" : u"unlockmemo"), reasons);
    if (reasons.isEmpty()) {
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据！")});
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    } else {
        QCOMPARE(world.prompts().texts(), QStringList());
        // Reads the text through the grid's display model rather than the result set, so the
        // comparison covers formatting as well as the value.
        QCOMPARE(d.get<ResultGrid>("DBGrid1")->model()->index(0, 1).data().toString(), firstDate);
    }
}

// Runs both variants in one function. Each pass has its own fixture and dialog, which are
// destroyed when the pass ends.
void TestInpatientFeeLocks::enterRunsOnlyTheLockLog() {
    for (const char* screen : {"Tfrmzy_query_lock", "Tfrmzy_query_unlock"}) {
        test::ScreenFixture world;
        test::insertWard(world.db());
        FeeLockScreen dialog(world.db(), FeeLockScreen::variant(QString::fromLatin1(screen)));
        test::Driver d(&dialog);
        dialog.show();
        d.type("ComboBoxin", QStringLiteral("1002"));
        d.enter("ComboBoxin");
        // A non-null result on DBGrid1 after Enter means the log query ran. Only the lock variant
        // is expected to run it; the unlock variant must leave the grid empty.
        const bool ran = d.get<ResultGrid>("DBGrid1")->resultModel()->result() != nullptr;
        QCOMPARE(ran, QByteArray(screen) == "Tfrmzy_query_lock");
    }
}

QTEST_MAIN(TestInpatientFeeLocks)
#include "tst_inpatient_feelocks.moc"
