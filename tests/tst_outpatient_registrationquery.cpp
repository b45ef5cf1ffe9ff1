// The registration query (Tfrmmz_query_gh) driven through the real dialog: the three filter
// modes with their matching rules, the department code lookup, the count text, the details
// of the current registration, the messages and the registration sheets.
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "outpatient/registrationquery.h"
#include "tests/outpatientdeskfixture.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace orbista;

namespace {

// kFirst and kSecond bound the two-day period the filter rows use; a one-day row passes kFirst for
// both ends.
const QDate kFirst(2026, 3, 1);
const QDate kSecond(2026, 3, 2);

// Reads the code column of the result behind DBGrid1 in the grid's own row order, so callers can
// check order as well as membership. Before any query the grid has no result, and the list comes
// back empty instead of dereferencing null.
QStringList codesShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    if (!rows) {
        return codes;
    }
    // The column is looked up by name once, so the read does not depend on where the grid places
    // it.
    const int column = rows->columnIndex(u"code");
    for (int row = 0; row < rows->recordCount(); ++row) {
        codes << rows->text(row, column);
    }
    return codes;
}

}  // namespace

// Each slot builds its own ScreenFixture and database, so no test sees rows or prompts left by
// another.
class TestOutpatientRegistrations : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensInDepartmentModeWithTheOperator();
    void filters_data();
    void filters();
    void departmentNameWithAPercentSign();
    void unknownDepartmentCode();
    void noRowsKeepsTheCount();
    void patientIdTakesSevenCharacters();
    void detailsFollowTheCurrentRow();
    void sheetsPrintTheListedRows();
    void printWithNothingListed();
};

// Checks the state right after show, before any query: department mode, the zero count, the
// operator in Editrecman and in the status panel, today at both ends of the period, and three
// department items in the code::name form.
void TestOutpatientRegistrations::opensInDepartmentModeWithTheOperator() {
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    Tfrmmz_query_gh screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("门诊挂号信息查询"));
    QVERIFY(d.get<QRadioButton>("rbdepa")->isChecked());
    QCOMPARE(d.text("Label6"), QStringLiteral("当前：0笔数据"));
    // The operator's name is the clerk box's default, and sheetsPrintTheListedRows expects it back
    // after printing.
    QCOMPARE(d.text("Editrecman"), QStringLiteral("张收"));
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("门诊挂号查询统计"));
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作员:张收"));
    // startDay and endDay are yyyy-MM-dd strings, so today's date is formatted the same way before
    // comparing.
    QCOMPARE(screen.startDay(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(screen.endDay(), screen.startDay());
    auto* departments = d.get<QComboBox>("ComboBoxdepa");
    QCOMPARE(departments->count(), 3);
    QCOMPARE(departments->itemText(0), QStringLiteral("01::内科"));
}

// Each row gives the radio button to click, the box to type in, the text, the period, the expected
// codes, and whether grid order is part of the expectation. Rows with ordered false are sorted
// before comparing, so the patient-ID mode is checked for membership only.
void TestOutpatientRegistrations::filters_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("ordered");

    // The five codes of the two-day period in code order. Rows with ordered true expect the
    // department and clerk modes to list them in exactly this order.
    const QStringList all{"0012", "3120", "5%12", "7_1", "8801"};
    QTest::newRow("every department, by code") << "rbdepa"
                                               << "edt_code"
                                               << "" << kFirst << kSecond << all << true;
    // Typing 01 selects the 内科 item. The department filter matches names that end with the chosen
    // name, so 中医内科 is kept and 内科门诊 is not.
    QTest::newRow("内科 also finds 中医内科, not 内科门诊")
        << "rbdepa"
        << "edt_code"
        << "01" << kFirst << kSecond << QStringList{"0012", "3120"} << true;
    // A code is matched only up to the "::" of an item, so typing 10 cannot land on the 01 item.
    QTest::newRow("code 10 is 儿科, never 01")
        << "rbdepa"
        << "edt_code"
        << "10" << kFirst << kSecond << QStringList{"7_1"} << true;
    // The expectation names 0012 and 5%12 as the registrations of the first day, in code order.
    QTest::newRow("one day covers midnight to 23:59:59")
        << "rbdepa"
        << "edt_code"
        << "" << kFirst << kFirst << QStringList{"0012", "5%12"} << true;
    // In patient-ID mode the typed text may sit anywhere in the code: 12 finds 0012, 3120 and
    // 5%12, but not 7_1 or 8801.
    QTest::newRow("ID part anywhere")
        << "rbcode"
        << "Editcode"
        << "12" << kFirst << kSecond << QStringList{"0012", "3120", "5%12"} << false;
    QTest::newRow("empty ID lists everything") << "rbcode"
                                               << "Editcode"
                                               << "" << kFirst << kSecond << all << false;
    // Taken as a LIKE wildcard, % would match every code, but only 5%12 is expected.
    QTest::newRow("% is a percent sign")
        << "rbcode"
        << "Editcode"
        << "%" << kFirst << kSecond << QStringList{"5%12"} << false;
    // Taken as a wildcard, _ would match any one character, but only 7_1 is expected.
    QTest::newRow("_ is an underscore") << "rbcode"
                                        << "Editcode"
                                        << "_" << kFirst << kSecond << QStringList{"7_1"} << false;
    // 收 is expected to be part of every clerk name in the period, so a substring match lists all
    // five.
    QTest::newRow("clerk part anywhere") << "rbrecman"
                                         << "Editrecman"
                                         << "收" << kFirst << kSecond << all << true;
    // The quote has to reach the query as data: O'Neil matches only 7_1, whose clerk is O'Neil 收.
    QTest::newRow("clerk with a quote")
        << "rbrecman"
        << "Editrecman"
        << "O'Neil" << kFirst << kSecond << QStringList{"7_1"} << true;
    QTest::newRow("the operator's own registrations")
        << "rbrecman"
        << "Editrecman"
        << "张收" << kFirst << kSecond << QStringList{"3120", "5%12", "8801"} << true;
}

void TestOutpatientRegistrations::filters() {
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, codes);
    QFETCH(bool, ordered);
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    test::insertRegistrations(world.db());
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    // The period is set before the mode and text, so the query triggered by Enter uses it.
    d.setRange(start, end);
    d.click(qPrintable(mode));
    d.type(qPrintable(box), typed);
    d.enter(qPrintable(box));
    // With a code typed, Enter in edt_code only selects the matching combo item, and a second
    // Enter is needed. With nothing typed, Enter in edt_code runs the query over every department
    // by itself.
    if (box == u"edt_code" && !typed.isEmpty()) {
        // Enter in the code box selects the department; Enter in the list runs the query.
        QCOMPARE(d.get<QComboBox>("ComboBoxdepa")->currentText().left(typed.size() + 2),
                 typed + QStringLiteral("::"));
        d.enter("ComboBoxdepa");
    }
    // No prompt may appear at all, so an unknown code or an empty result fails here before the
    // rows are compared.
    QCOMPARE(world.prompts().texts(), QStringList());
    QStringList shown = codesShown(d);
    if (!ordered) {
        shown.sort();
    }
    QCOMPARE(shown, codes);
    // Once rows are listed, Label6 changes from the 当前： form to 共： with the row count. For
    // example, five rows give 共：5 笔数据.
    QCOMPARE(d.text("Label6"), QStringLiteral("共：%1 笔数据").arg(codes.size()));
}

// Seeds its own department 20, whose name contains %, and three registrations whose departments
// differ only around that character.
void TestOutpatientRegistrations::departmentNameWithAPercentSign() {
    test::ScreenFixture world;
    test::insertRows(world.db(), QStringLiteral("data_depa"),
                     QStringLiteral("code|name\n20|50%科"));
    test::insertRows(world.db(), QStringLiteral("mz_gh"), QStringLiteral(R"(
        indate              | recman | code | name | indepa
        2026-03-01 09:00:00 | 张收   | A1   | 甲   | 50%科
        2026-03-01 09:00:00 | 张收   | A2   | 乙   | 二50%科
        2026-03-01 09:00:00 | 张收   | A3   | 丙   | 5000科
    )"));
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    d.setRange(kFirst, kFirst);
    // Choosing an item copies its code, the text before "::", into edt_code.
    d.choose("ComboBoxdepa", QStringLiteral("20::50%科"));
    QCOMPARE(d.text("edt_code"), QStringLiteral("20"));
    d.enter("ComboBoxdepa");
    // "%" in the name is a percent sign: 5000科 does not end with 50%科.
    QCOMPARE(codesShown(d), (QStringList{"A1", "A2"}));
}

// A code that matches no item gives a Question prompt with the 系统操作提示： title, leaves the combo
// with no selection, and runs no query.
void TestOutpatientRegistrations::unknownDepartmentCode() {
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    // 1 is neither 01 nor 10: the code must be followed by ":" in the item.
    d.type("edt_code", QStringLiteral("1"));
    d.enter("edt_code");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的科室数据！")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    QCOMPARE(d.get<QComboBox>("ComboBoxdepa")->currentIndex(), -1);
    // -1 means the grid never got a result, unlike the 0 of an empty result in
    // noRowsKeepsTheCount.
    QCOMPARE(d.rows("DBGrid1"), -1);
}

// A query that runs and finds nothing gives the no-data prompt and an empty result. Label6 keeps
// its 当前：0 text instead of switching to 共：0.
void TestOutpatientRegistrations::noRowsKeepsTheCount() {
    test::ScreenFixture world;
    test::insertRegistrations(world.db());
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    d.setRange(kFirst, kSecond);
    d.click("rbrecman");
    d.type("Editrecman", QStringLiteral("无此人"));
    d.enter("Editrecman");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据！！")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    QCOMPARE(d.rows("DBGrid1"), 0);
    QCOMPARE(d.text("Label6"), QStringLiteral("当前：0笔数据"));
}

// The box keeps only the first seven characters typed. Typing there also checks rbcode without a
// click.
void TestOutpatientRegistrations::patientIdTakesSevenCharacters() {
    test::ScreenFixture world;
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    d.type("Editcode", QStringLiteral("123456789"));
    QCOMPARE(d.text("Editcode"), QStringLiteral("1234567"));
    QVERIFY(d.get<QRadioButton>("rbcode")->isChecked());
}

// The record_ fields follow the grid's current row. After a query they show row 0, and moving the
// current index updates them without another query.
void TestOutpatientRegistrations::detailsFollowTheCurrentRow() {
    test::ScreenFixture world;
    test::insertRegistrations(world.db());
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    d.setRange(kFirst, kSecond);
    d.click("rbcode");
    d.type("Editcode", QStringLiteral("0012"));
    d.enter("Editcode");
    QCOMPARE(d.text("record_code"), QStringLiteral("0012"));
    QCOMPARE(d.text("record_name"), QStringLiteral("O'Brien 李"));
    QCOMPARE(d.text("record_indate"), QStringLiteral("2026-03-01"));
    QCOMPARE(d.text("record_indepa"), QStringLiteral("中医内科"));
    // The price is shown with two decimals.
    QCOMPARE(d.text("record_price"), QStringLiteral("5.50"));

    // Department mode with an empty edt_code reruns the query over every department, and the
    // details go back to row 0.
    d.click("rbdepa");
    d.type("edt_code", QString());
    d.enter("edt_code");
    auto* grid = d.get<ResultGrid>("DBGrid1");
    QCOMPARE(d.text("record_code"), QStringLiteral("0012"));
    // In department mode the rows come in code order, so row 3 is 7_1, as in the every-department
    // row of filters_data.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    QCOMPARE(d.text("record_code"), QStringLiteral("7_1"));
    QCOMPARE(d.text("record_recman"), QStringLiteral("O'Neil 收"));
    QCOMPARE(d.text("record_ghtype"), QStringLiteral("急诊"));
    QCOMPARE(d.text("record_indoctor"), QStringLiteral("赵六"));
}

// Department 01 is queried through Enter in the combo, then another clerk is typed without a
// query. The sheet must still print the listed rows, and the grid keeps its two rows afterwards.
void TestOutpatientRegistrations::sheetsPrintTheListedRows() {
    test::ScreenFixture world(QStringLiteral("测试县人民医院"), QStringLiteral("钱会计"));
    test::insertOutpatientCharges(world.db());
    test::insertRegistrations(world.db());
    Tfrmmz_query_gh screen(world.db());
    screen.show();  // the show and activation handlers run first
    test::Driver d(&screen);
    d.setRange(kFirst, kSecond);
    d.type("edt_code", QStringLiteral("01"));
    d.enter("edt_code");
    d.enter("ComboBoxdepa");
    // Typed only, with no Enter, so the listed rows stay those of the department query.
    d.type("Editrecman", QStringLiteral("别人"));
    d.click("bitbtnprint");
    // The preview goes through the fixture's prompt recorder, which reports the page count.
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(world.prompts().last().pages, 1);
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QCOMPARE(texts.count(QStringLiteral("门诊挂号信息单")), 2);
    for (const QString& t : {QStringLiteral("O'Brien 李"), QStringLiteral("王小明"),
                             QStringLiteral("5.50"), QStringLiteral("2026-03-02")}) {
        QVERIFY2(texts.contains(t), qPrintable(t));
    }
    // Back from the preview: the period that printed stays, and the operator in the clerk box.
    QCOMPARE(screen.startDay(), QStringLiteral("2026-03-01"));
    // After the preview the clerk box holds the operator again instead of the typed 别人.
    QCOMPARE(d.text("Editrecman"), QStringLiteral("钱会计"));
    QCOMPARE(d.rows("DBGrid1"), 2);
}

// Print before any query shows the no-data message instead of a preview.
void TestOutpatientRegistrations::printWithNothingListed() {
    test::ScreenFixture world;
    Tfrmmz_query_gh screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("bitbtnprint");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据！！")});
}

QTEST_MAIN(TestOutpatientRegistrations)
#include "tst_outpatient_registrationquery.moc"
