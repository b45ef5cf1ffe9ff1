// The pharmacy stock query (Tfrmzy_kucuntotal): pharmacy "01"'s stock through the window's
// conditions, typed prefixes with quotes, "%" and Chinese text, the prefix box that stays
// empty unless checked, the category list, and the list against its golden page texts.
#include "common/resultgrid.h"
#include "db/database.h"
#include "pharmacy/pharmacyscreens.h"
#include "pharmacy/pharmacystock.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace orbista;

namespace {

// Stock of pharmacy "01" and "02"; a drug without a stock row in "01" never appears.
void seed(Database& db) {
    // Drug master rows: A10% and its category 10%溶液 carry a literal percent sign, and A100 with
    // 100溶液 would also match if % acted as a wildcard. O'Neil 霉素 gives a name with a quote.
    test::insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code  | name           | pym   | gg    | bigtype  | type   | yp_style
        X01   | 阿莫西林胶囊   | amxl  | 0.25g | 抗生素   | 胶囊剂 | 01
        X02   | 头孢克肟片     | tbkw  | 0.1g  | 抗生素   | 片剂   | 01
        A10%  | O'Neil 霉素    | on    | 1ml   | 10%溶液  | 针剂   | 01
        A100  | 葡萄糖注射液   | ptt   | 100ml | 100溶液  | 针剂   | 01
        Z01   | 板蓝根颗粒     | blg   | 10g   | 清热剂   | 颗粒剂 | 21
        Z02   | 当归           | dg    | 片    | 补虚药   | 饮片   | 20
    )"));
    // Stock rows are keyed by ypcode and depa. Z02 is stocked only in "02", so it is the one drug
    // missing from every expected list, while Z01 still appears with a total of 0.
    test::insertRows(db, QStringLiteral("yf_kucun_total"), QStringLiteral(R"(
        ypcode | depa | total_num | alarm_num
        X01    | 01   | 120       | 20
        X02    | 01   | 5         | 10
        A10%   | 01   | 7         | 1
        A100   | 01   | 30        | 5
        Z01    | 01   | 0         | 3
        Z02    | 02   | 500       | 50
    )"));
    // Categories come from two tables. The screen's list merges them in code order (01, 02, 03),
    // which is why categoriesReloadOnActivation expects 10%溶液, 清热剂, 抗生素.
    test::insertRows(db, QStringLiteral("data_ypbigtype"),
                     QStringLiteral("code | name\n03 | 抗生素\n01 | 10%溶液"));
    test::insertRows(db, QStringLiteral("data_ypbigtype_z"),
                     QStringLiteral("code | name\n02 | 清热剂"));
}

// Renders each grid row as its cell texts joined by single spaces, column by column as the model
// shows them. For example, X02 头孢克肟片 抗生素 5 10 gives code, name, category, total_num and alarm_num.
QStringList linesInGrid(const QWidget& screen) {
    const QAbstractItemModel* model = test::control<ResultGrid>(&screen, "DBGrid3")->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells << model->index(row, column).data().toString();
        }
        lines << cells.join(u' ');
    }
    return lines;
}

}  // namespace

// Drives Tfrmzy_kucuntotal through test::Driver by control name and checks the grid lines, the
// recorded prompts and the report texts.
class TestPharmacyStock : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registration lets findScreen locate the Tfrmzy_kucuntotal printout in pageTexts.
    void initTestCase() { registerPharmacyScreens(); }
    void search_data();
    void search();
    void prefixBoxStaysEmptyUnlessChecked();
    void categoriesReloadOnActivation();
    void previewTitle();
    void pageTexts();
};

void TestPharmacyStock::search_data() {
    QTest::addColumn<bool>("byPym");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("category");  // empty: CheckBox2 stays unchecked
    QTest::addColumn<QStringList>("lines");
    // These are the expected rows of pharmacy "01" in the order the query returns them. The later
    // data rows pick entries from this list by index.
    const QStringList all{"A10% O'Neil 霉素 10%溶液 7 1", "A100 葡萄糖注射液 100溶液 30 5",
                          "X02 头孢克肟片 抗生素 5 10", "X01 阿莫西林胶囊 抗生素 120 20",
                          "Z01 板蓝根颗粒 清热剂 0 3"};
    QTest::newRow("no condition") << false << ""
                                  << "" << all;
    QTest::newRow("checked, nothing typed") << true << ""
                                            << "" << all;
    // am matches only the pym amxl. X0 matches codes X01 and X02, although no pym starts with it.
    QTest::newRow("pinyin prefix") << true << "am"
                                   << "" << QStringList{all[3]};
    QTest::newRow("code prefix, not a pinyin") << true << "X0"
                                               << "" << QStringList{all[2], all[3]};
    // With % taken literally, A10% matches itself and not A100. o' matches neither a code nor a
    // pym, so the empty branch of search runs.
    QTest::newRow("percent matches only itself") << true << "A10%"
                                                 << "" << QStringList{all[0]};
    QTest::newRow("quote") << true << "o'"
                           << "" << QStringList{};
    // The 10%溶液 category returns only A10%, not A100 from 100溶液.
    QTest::newRow("category") << false << ""
                              << "抗生素" << QStringList{all[2], all[3]};
    QTest::newRow("category with a percent") << false << ""
                                             << "10%溶液" << QStringList{all[0]};
}

void TestPharmacyStock::search() {
    QFETCH(bool, byPym);
    QFETCH(QString, typed);
    QFETCH(QString, category);
    QFETCH(QStringList, lines);
    test::ScreenFixture world;
    seed(world.db());
    Tfrmzy_kucuntotal screen(world.db());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("库存量查询窗口"));
    test::Driver d(&screen);
    // Edit1 takes typing only once CheckBox1 is checked, so the box is clicked first.
    if (byPym) {
        d.click("CheckBox1");
        d.type("Edit1", typed);
    }
    if (!category.isEmpty()) {
        d.click("CheckBox2");
        d.choose("DBLookupComboBox1", category);
    }
    // Prompts are cleared so that only what btn_L shows is compared.
    world.prompts().clear();
    d.click("btn_L");
    QCOMPARE(linesInGrid(screen), lines);
    // With no rows the screen shows one message and d.rows gives -1 rather than 0. Preview then
    // adds no prompt, so the record count stays at that single message.
    if (lines.isEmpty()) {
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
        QCOMPARE(d.rows("DBGrid3"), -1);
        d.click("preview");  // nothing to show: ignored
        QCOMPARE(world.prompts().records().size(), 1);
    } else {
        QVERIFY(world.prompts().records().isEmpty());
    }
}

void TestPharmacyStock::prefixBoxStaysEmptyUnlessChecked() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmzy_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    // Typing while CheckBox1 is unchecked leaves Edit1 empty.
    d.type("Edit1", QStringLiteral("amxl"));
    QCOMPARE(d.text("Edit1"), QString());
    d.click("CheckBox1");
    // tb is a prefix of tbkw alone, so the search lists only X02.
    d.type("Edit1", QStringLiteral("tb"));
    world.prompts().clear();
    d.enter("Edit1");  // Enter runs the query once the box is checked
    QCOMPARE(linesInGrid(screen), QStringList{"X02 头孢克肟片 抗生素 5 10"});
}

void TestPharmacyStock::categoriesReloadOnActivation() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmzy_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    auto* list = test::control<QComboBox>(&screen, "DBLookupComboBox1");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    QCOMPARE(items, (QStringList{"10%溶液", "清热剂", "抗生素"}));
    // No category is selected at first. Choosing one and then calling FormActivate returns the
    // list to no selection.
    QCOMPARE(list->currentIndex(), -1);
    d.choose("DBLookupComboBox1", QStringLiteral("抗生素"));
    screen.FormActivate();
    QCOMPARE(list->currentIndex(), -1);
    // Checked with nothing picked: every category.
    d.click("CheckBox2");
    d.click("btn_L");
    // Five rows, every drug stocked in pharmacy "01".
    QCOMPARE(d.rows("DBGrid3"), 5);
}

void TestPharmacyStock::previewTitle() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmzy_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    // A search runs first so preview has rows to show. Prompts are cleared after it so that last()
    // is the preview record.
    d.click("btn_L");
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    // The first report text is the title line.
    QCOMPARE(texts.first(), QStringLiteral("琰蔚县中医院药房库存量查询清单"));
    QVERIFY(texts.contains(QStringLiteral("阿莫西林胶囊")));
}

void TestPharmacyStock::pageTexts() {
    test::ScreenFixture world;
    seed(world.db());
    // The screen's first printout is filled straight from the database with start, end and bigtype
    // parameters, without opening the window. The job must not be refused.
    const Printout& p = findScreen(QStringLiteral("Tfrmzy_kucuntotal"))->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                                   {QStringLiteral("bigtype"), QStringLiteral("抗生素")}});
    QVERIFY(!job->refused());
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrmzy_kucuntotal_QuickRep1"),
                           test::reportTexts(job->layout()));
}

QTEST_MAIN(TestPharmacyStock)
#include "tst_pharmacy_pharmacystock.moc"
