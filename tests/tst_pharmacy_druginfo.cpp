// The drug master query (Tfrmmz_xyf_ypinfo): the catalogue searched as the prefix is typed,
// typed quotes, "%" and Chinese text searched as themselves, the details of the current drug
// with its margin, and the window's fixed controls.
#include "common/resultgrid.h"
#include "db/database.h"
#include "pharmacy/druginfo.h"
#include "pharmacy/pharmacyscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTest>

using namespace orbista;

namespace {

// Rows in pinyin order, so the list's order is the same whichever way the database reads.
void seed(Database& db) {
    // The awkward values here drive the cases below: X03's pym holds a quote, X04's a percent sign
    // and no wholesale price, and X06's pym is Chinese text.
    test::insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code  | name          | pym   | gg    | bigtype | type   | pfprice | lsprice | recman
        X01   | 阿莫西林胶囊  | amxl  | 0.25g | 抗生素  | 胶囊剂 | 10.10   | 12.30   | 张三
        X02   | 阿司匹林片    | aspl  | 25mg  | 解热药  | 片剂   | 3.50    | 2.75    | 李四
        X03   | O'Neil 霉素   | o'n   | 1ml   | 抗生素  | 针剂   | 1.00    | 1.20    | 张三
        X04   | 葡萄糖注射液  | pt%   | 100ml | 溶液    | 针剂   | NULL    | 4.00    | 李四
        X05   | 葡萄糖酸钙    | pttg  | 10ml  | 矿物质  | 针剂   | 2.00    | 2.60    | 张三
        X06   | 板蓝根        | 板蓝  | 10g   | 清热药  | 颗粒剂 | 5.00    | 6.00    | 王五
    )"));
}

// Flattens the grid into one string per row, with every column's display text joined by single
// spaces, so whole rows can be compared as plain text.
QStringList linesInGrid(const QWidget& screen) {
    const QAbstractItemModel* model = test::control<ResultGrid>(&screen, "DBGrid1")->model();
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

// Each test builds its own fixture and seeded database, so no state carries over between test
// functions.
class TestPharmacyDrugInfo : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registration must run before window() looks the screen up by name in the registry.
    void initTestCase() { registerPharmacyScreens(); }
    void search_data();
    void search();
    void detailsFollowTheRow();
    void enterMovesToTheList();
    void window();
};

void TestPharmacyDrugInfo::search_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    // Only amxl and aspl start with "a", and they come back in seed order.
    QTest::newRow("a prefix") << "a" << QStringList{"X01", "X02"};
    // "AM" still finds amxl, so the match ignores case.
    QTest::newRow("upper case as lower") << "AM" << QStringList{"X01"};
    QTest::newRow("quote searched as itself") << "o'" << QStringList{"X03"};
    QTest::newRow("percent searched as itself") << "pt%" << QStringList{"X04"};
    // No pym starts with "%", so a wildcard reading would wrongly return all six drugs rather than
    // none.
    QTest::newRow("percent is no wildcard") << "%" << QStringList{};
    QTest::newRow("Chinese text") << "板" << QStringList{"X06"};
    QTest::newRow("no match") << "zz" << QStringList{};
    QTest::newRow("emptied: every drug")
        << "" << QStringList{"X01", "X02", "X03", "X04", "X05", "X06"};
}

void TestPharmacyDrugInfo::search() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypinfo screen(world.db());
    screen.show();
    test::Driver d(&screen);
    // Typing replaces the field's text. Starting from an empty result proves that the later rows
    // come from the new search and are not left over, and it makes the empty row a real change
    // from "x" to "".
    d.type("Edit1", QStringLiteral("x"));  // a search that finds nothing first
    QCOMPARE(d.rows("DBGrid1"), 0);
    d.type("Edit1", typed);
    QStringList found;
    for (const QString& line : linesInGrid(screen)) {
        // The first space-separated field is the code, since codes hold no spaces even where names
        // do.
        found << line.section(u' ', 0, 0);
    }
    QCOMPARE(found, codes);
    // Nothing found says nothing.
    QVERIFY(world.prompts().records().isEmpty());
}

void TestPharmacyDrugInfo::detailsFollowTheRow() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypinfo screen(world.db());
    screen.show();
    test::Driver d(&screen);
    // Nothing is listed until something has been typed.
    QCOMPARE(linesInGrid(screen), QStringList{});
    d.type("Edit1", QStringLiteral("a"));
    QCOMPARE(linesInGrid(screen),
             (QStringList{"X01 阿莫西林胶囊 amxl 0.25g 抗生素 胶囊剂 10.10 12.30 张三",
                          "X02 阿司匹林片 aspl 25mg 解热药 片剂 3.50 2.75 李四"}));
    struct Shown {
        const char* label;
        QString first;
        QString second;
    };
    // The margin is retail minus wholesale: X01 gives 12.30 - 10.10 = 2.20, and X02 gives 2.75 -
    // 3.50 = -0.75.
    const QList<Shown> shown{{"record_code", "X01", "X02"},
                             {"record_pym", "amxl", "aspl"},
                             {"record_name", "阿莫西林胶囊", "阿司匹林片"},
                             {"record_gg", "0.25g", "25mg"},
                             {"record_bigtype", "抗生素", "解热药"},
                             {"record_type", "胶囊剂", "片剂"},
                             {"record_pfprice", "10.10", "3.50"},
                             {"record_lsprice", "12.30", "2.75"},
                             // Retail below wholesale: a negative margin.
                             {"record_ypcj", "2.20", "-0.75"}};
    for (const Shown& s : shown) {
        QCOMPARE(d.text(s.label), s.first);
    }
    auto* grid = test::control<ResultGrid>(&screen, "DBGrid1");
    // Moving the current index to row 1 should refresh every detail label to X02's values.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    for (const Shown& s : shown) {
        QCOMPARE(d.text(s.label), s.second);
    }
    // Without a wholesale price the margin is empty.
    d.type("Edit1", QStringLiteral("pt%"));
    QCOMPARE(d.text("record_pfprice"), QString());
    QCOMPARE(d.text("record_lsprice"), QStringLiteral("4.00"));
    QCOMPARE(d.text("record_ypcj"), QString());
    // Each new character shows the first match.
    d.type("Edit1", QStringLiteral("pt"));
    QCOMPARE(d.text("record_code"), QStringLiteral("X04"));
}

void TestPharmacyDrugInfo::enterMovesToTheList() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypinfo screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.type("Edit1", QStringLiteral("pttg"));
    // Enter keeps the current result and hands focus to the grid.
    d.enter("Edit1");
    QCOMPARE(linesInGrid(screen),
             QStringList{"X05 葡萄糖酸钙 pttg 10ml 矿物质 针剂 2.00 2.60 张三"});
    QVERIFY(test::control<ResultGrid>(&screen, "DBGrid1")->hasFocus());
}

void TestPharmacyDrugInfo::window() {
    test::ScreenFixture world;
    seed(world.db());
    // Opening through the registry's factory with no parent checks the screen as the application
    // would create it; the unique_ptr frees it at the end of the test.
    std::unique_ptr<QWidget> opened(
        findScreen(QStringLiteral("Tfrmmz_xyf_ypinfo"))->factory(nullptr));
    auto* screen = qobject_cast<Tfrmmz_xyf_ypinfo*>(opened.get());
    QVERIFY(screen);
    screen->show();
    QCOMPARE(screen->windowTitle(), QStringLiteral("药品基础信息查询"));
    // This screen registers no printouts.
    QVERIFY(findScreen(QStringLiteral("Tfrmmz_xyf_ypinfo"))->printouts.isEmpty());
    QCOMPARE(screen->statusPanelText(0), QStringLiteral("〖药品基础信息查询〗"));
    // Only the prefix is checked, because the operator's name follows it.
    QVERIFY(screen->statusPanelText(1).startsWith(QStringLiteral("操作员:")));
    test::Driver d(screen);
    // The query button is shown but disabled, since searching happens as the user types.
    QVERIFY(!test::control<QPushButton>(screen, "bitbtnsave")->isEnabled());
    QCOMPARE(test::control<QPushButton>(screen, "bitbtnsave")->text(), QStringLiteral("查询(&Q)"));
    QCOMPARE(d.text("Label1"), QStringLiteral("请输入药品助记码:"));
    // SpeedButton3 closes the window, so the screen is no longer visible.
    d.click("SpeedButton3");
    QVERIFY(!screen->isVisible());
}

QTEST_MAIN(TestPharmacyDrugInfo)
#include "tst_pharmacy_druginfo.moc"
