// The department transfer query (Tfrmzy_query_changedepa) and the deposit query
// (Tfrmzy_query_yjk) driven through the real dialogs.
#include "common/resultgrid.h"
#include "inpatient/depositquery.h"
#include "inpatient/transfers.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace orbista;

namespace {

// Two transfers fall at midnight, on 03-01 and 03-02, and one at 15:30 on 03-01, which the date
// mode must not find.
void insertTransfers(Database& db) {
    test::insertRows(db, QStringLiteral("zy_changedepa"), QStringLiteral(R"(
        changedate          | code  | olddepa | newdepa | recman
        2026-03-01 00:00:00 | 1001  | 外科    | 内科    | 孙丽萍
        2026-03-01 15:30:00 | 10021 | 内科    | 内科二  | 马晓红
        2026-03-02 00:00:00 | 2001  | 儿科    | 内科    | 孙丽萍
    )"));
}

QStringList column(const test::Driver& d, const char16_t* field) {
    QStringList values;
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        values << rows->text(row, rows->columnIndex(field));
    }
    return values;
}

}  // namespace

class TestInpatientTransfersDeposits : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void transfers_data();
    void transfers();
    void deposits_data();
    void deposits();
    void depositTotalResetsWhenTyping();
};

// byNumber chooses the mode: day is used only in date mode and number only in number mode.
void TestInpatientTransfersDeposits::transfers_data() {
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("found");
    // The day finds the transfers recorded at its midnight only.
    QTest::newRow("day") << false << QDate(2026, 3, 1) << "" << QStringList{"1001"};
    QTest::newRow("another day") << false << QDate(2026, 3, 2) << "" << QStringList{"2001"};
    QTest::newRow("a day without") << false << QDate(2026, 3, 3) << "" << QStringList{};
    QTest::newRow("number, any time") << true << QDate() << "10021" << QStringList{"10021"};
    // The discharged patient 2001 is found by number even though ComboBoxin lists only four
    // numbers.
    QTest::newRow("discharged number typed") << true << QDate() << "2001" << QStringList{"2001"};
    QTest::newRow("exact, not a prefix") << true << QDate() << "100" << QStringList{};
    // An empty number finds nothing and raises the no-data prompt.
    QTest::newRow("empty number") << true << QDate() << "" << QStringList{};
}

void TestInpatientTransfersDeposits::transfers() {
    QFETCH(bool, byNumber);
    QFETCH(QDate, day);
    QFETCH(QString, number);
    QFETCH(QStringList, found);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertTransfers(world.db());
    Tfrmzy_query_changedepa screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("住院转科查询"));
    // The screen opens in date mode.
    QVERIFY(d.get<QRadioButton>("rbdate")->isChecked());
    QCOMPARE(d.get<QComboBox>("ComboBoxin")->count(), 4);
    if (byNumber) {
        d.type("ComboBoxin", number);  // entering the box selects the number mode
        QVERIFY(d.get<QRadioButton>("rbcode")->isChecked());
        d.enter("ComboBoxin");
    } else {
        // The picker is set to midnight of the day, the only time this mode matches.
        d.get<DatePicker>("DateTimePicker1")->setValue(QDateTime(day, QTime(0, 0)));
        d.click("bitbtnquery");
    }
    QCOMPARE(column(d, u"code"), found);
    // Exactly one no-data prompt appears when nothing is found, and none otherwise.
    QCOMPARE(world.prompts().texts(),
             found.isEmpty() ? QStringList{QStringLiteral("没有符合条件的数据！")} : QStringList{});
}

// total is the Labeltoal text and current is the num of the row selected after the query, empty
// when nothing matches.
void TestInpatientTransfersDeposits::deposits_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("current");
    QTest::newRow("two payments, the last current") << "1001"
                                                    << "800.5"
                                                    << "Y2";
    // A whole sum is shown as 50, while the not-found rows below show 0.00 with two decimals.
    QTest::newRow("a whole sum shows no decimals") << "1002"
                                                   << "50"
                                                   << "Y3";
    QTest::newRow("a discharged patient") << "2001"
                                          << "100"
                                          << "Y4";
    QTest::newRow("exact number only") << "100"
                                       << "0.00"
                                       << "";
    // The quote is taken as part of the number and simply matches nothing.
    QTest::newRow("quote") << "1'"
                           << "0.00"
                           << "";
}

void TestInpatientTransfersDeposits::deposits() {
    QFETCH(QString, number);
    QFETCH(QString, total);
    QFETCH(QString, current);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_yjk screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作张收"));
    d.type("ComboBoxin", number);
    d.enter("ComboBoxin");
    QCOMPARE(d.text("Labeltoal"), total);
    // When nothing matches, the label reads 0.00 and one prompt appears; the grid is not checked.
    if (current.isEmpty()) {
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据！")});
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
        return;
    }
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    QCOMPARE(rows->text(u"num"), current);
    // After the query the last payment is the selected row.
    QCOMPARE(d.get<ResultGrid>("DBGrid1")->currentIndex().row(), rows->recordCount() - 1);
}

void TestInpatientTransfersDeposits::depositTotalResetsWhenTyping() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    // The memo is written before the screen opens, so the details of Y1 can show it.
    world.db().execute(QStringLiteral("update zy_yjk set memo='首次入院' where num='Y1'"));
    Tfrmzy_query_yjk screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.type("ComboBoxin", QStringLiteral("1001"));
    d.click("bitbtnquery");
    QCOMPARE(d.text("Labeltoal"), QStringLiteral("800.5"));
    auto* grid = d.get<ResultGrid>("DBGrid1");
    // Selecting the first row, payment Y1, fills the memo box from that row.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCOMPARE(d.get<QPlainTextEdit>("memo")->toPlainText(), QStringLiteral("首次入院"));
    // Typing another number resets the total to 0.00 before any query runs.
    d.type("ComboBoxin", QStringLiteral("1002"));
    QCOMPARE(d.text("Labeltoal"), QStringLiteral("0.00"));
}

QTEST_MAIN(TestInpatientTransfersDeposits)
#include "tst_inpatient_transfersdeposits.moc"
