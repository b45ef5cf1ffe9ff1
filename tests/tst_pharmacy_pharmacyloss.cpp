// The pharmacy loss query (Tfrm_yfyp_bsquery): the search through the window's condition
// boxes, typed prefixes with quotes, "%" and Chinese text, the lists it offers, preview and
// print titles, and the list against its golden page texts.
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "pharmacy/pharmacyloss.h"
#include "pharmacy/pharmacyscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTest>

using namespace orbista;

namespace {

// Losses of pharmacy "01" on 2026-03-01..02, one of pharmacy "02", one without an origin
// (which no search finds), and categories that share a prefix only up to a "%".
void seed(Database& db) {
    // Of pharmacy "01", X05 has no address and Z01 belongs to pharmacy "02", so neither appears in
    // any search result. The categories 10%溶液 and 100溶液 share only the prefix "10".
    test::insertRows(db, QStringLiteral("yf_bs"), QStringLiteral(R"(
        style | depa | bsdate              | ypcode | pinming         | danwei | guige | num | lsprice | pfprice | ph  | address | ypyxq    | ypbigtype | yptype | bs_reason | recman | pym
        01    | 01   | 2026-03-02 10:00:00 | X03    | O'Neil 10%霉素  | 支     | 1ml   | 1   | 6.00    | 5.00    | P3  | O'Brien | 20271231 | 10%溶液   | 针剂   | 过期      | 药师甲 | on
        01    | 01   | 2026-03-01 08:00:00 | X01    | 阿莫西林胶囊    | 盒     | 0.25g | 2   | 12.50   | 10.00   | P1  | 石家庄  | 20270131 | 抗生素    | 胶囊剂 | 破损      | 药师甲 | amxl
        01    | 01   | 2026-03-01 23:59:59 | X02    | 头孢克肟片      | 盒     | 0.1g  | 3   | 3.29    | 2.80    | P2  | 石家庄  | 20261130 | 抗生素类  | 片剂   | 霉变      | 药师乙 | tbkw
        01    | 01   | 2026-03-02 11:00:00 | X04    | 葡萄糖注射液    | 瓶     | 100ml | 5   | 2.00    | 1.50    | P4  | 华北    | 20270630 | 100溶液   | 针剂   | 破损      | 药师乙 | ptt
        01    | 01   | 2026-03-02 12:00:00 | X05    | 维生素C片       | 瓶     | 0.1g  | 1   | 1.00    | 0.80    | P5  | NULL    | 20270630 | 维生素    | 片剂   | 破损      | 药师乙 | wss
        01    | 02   | 2026-03-01 09:00:00 | Z01    | 当归            | 克     | 1g    | 50  | 0.20    | 0.15    | P6  | 亳州    | 20270630 | 中草药    | 饮片   | 霉变      | 药师丙 | dg
    )"));
    // The category box expects 10%溶液, 中草药, 抗生素, which follows the codes 01, 02, 03 taken across
    // both tables and not the order of insertion.
    test::insertRows(db, QStringLiteral("data_ypbigtype"),
                     QStringLiteral("code | name\n03 | 抗生素\n01 | 10%溶液"));
    test::insertRows(db, QStringLiteral("data_ypbigtype_z"),
                     QStringLiteral("code | name\n02 | 中草药"));
    test::insertRows(db, QStringLiteral("data_add_x"), QStringLiteral("code | name\n01 | 石家庄"));
    test::insertRows(db, QStringLiteral("data_add_z"), QStringLiteral("code | name\n02 | 亳州"));
}

// Reads the last column of DBGrid1, which holds the drug code. The codes are not sorted, so the
// expected lists also check the grid's own order.
QStringList codesInGrid(const QWidget& screen) {
    const QAbstractItemModel* model = test::control<ResultGrid>(&screen, "DBGrid1")->model();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row) {
        codes << model->index(row, model->columnCount() - 1).data().toString();
    }
    return codes;
}

// Collects every item text of the named combo box in display order.
QStringList items(const QWidget& screen, const char* combo) {
    const auto* box = test::control<QComboBox>(&screen, combo);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

}  // namespace

class TestPharmacyLoss : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerPharmacyScreens(); }
    void search_data();
    void search();
    void listsAndActivation();
    void uncheckingForgetsTheOrigin();
    void titlesOfPreviewAndPrint();
    void nothingToShowDoesNothing();
    void pageTexts();
};

// The 03-01 row keeps X02 at 23:59:59, so the day is searched to its end. The category is a prefix
// here: 抗生素 also finds 抗生素类. "10%" finds only X03, because a "%" taken as a wildcard would also
// match 100溶液 (X04). "O'Brien" shows a quote in a typed value finds its row.
void TestPharmacyLoss::search_data() {
    QTest::addColumn<QString>("day");  // empty: the day box stays unchecked
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("no condition") << ""
                                  << ""
                                  << "" << QStringList{"X01", "X02", "X03", "X04"};
    QTest::newRow("one day, to its last second") << "2026-03-01"
                                                 << ""
                                                 << "" << QStringList{"X01", "X02"};
    QTest::newRow("category prefix") << ""
                                     << "抗生素"
                                     << "" << QStringList{"X01", "X02"};
    QTest::newRow("percent matches only itself") << ""
                                                 << "10%"
                                                 << "" << QStringList{"X03"};
    QTest::newRow("origin with a quote") << ""
                                         << ""
                                         << "O'Brien" << QStringList{"X03"};
    QTest::newRow("every condition") << "2026-03-01"
                                     << "抗生素类"
                                     << "石家" << QStringList{"X02"};
    QTest::newRow("nothing found") << "2026-03-03"
                                   << ""
                                   << "" << QStringList{};
}

// Pharmacy "01" only, by loss date, category, origin and code.
void TestPharmacyLoss::search() {
    QFETCH(QString, day);
    QFETCH(QString, category);
    QFETCH(QString, origin);
    QFETCH(QStringList, codes);
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_yfyp_bsquery screen(world.db());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("药房药品报损查询"));
    test::Driver d(&screen);
    // Only a checked box adds its condition. The date is set at midnight, and the search still
    // covers the whole day.
    if (!day.isEmpty()) {
        d.click("cb_bsdate");
        test::control<DatePicker>(&screen, "bs_date")
            ->setValue(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0)));
    }
    if (!category.isEmpty()) {
        d.click("cb_bigtype");
        d.type("cbx_bigtype", category);
    }
    if (!origin.isEmpty()) {
        d.click("cb_addr");
        d.type("cbx_addr", origin);
    }
    world.prompts().clear();
    d.click("btn_find");
    QCOMPARE(codesInGrid(screen), codes);
    // An empty result leaves the grid empty and raises no message either.
    QVERIFY(world.prompts().records().isEmpty());  // nothing found says nothing
}

void TestPharmacyLoss::listsAndActivation() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_yfyp_bsquery screen(world.db());
    screen.show();
    test::Driver d(&screen);
    QCOMPARE(items(screen, "cbx_bigtype"), (QStringList{"10%溶液", "中草药", "抗生素"}));
    QCOMPARE(items(screen, "cbx_addr"), (QStringList{"石家庄", "亳州"}));
    // The date and category boxes stay disabled until their check boxes are ticked, and the date
    // starts on today.
    QVERIFY(!d.get<DatePicker>("bs_date")->isEnabled());
    QVERIFY(!d.get<QComboBox>("cbx_bigtype")->isEnabled());
    QCOMPARE(d.get<DatePicker>("bs_date")->date(), QDate::currentDate());
    d.click("cb_bigtype");
    d.type("cbx_bigtype", QStringLiteral("抗"));
    // Coming back to the window fills the lists again and keeps what was typed.
    screen.FormActivate();
    // After activation the box still has three items, so filling the lists again replaces them
    // instead of appending a second copy.
    QCOMPARE(items(screen, "cbx_bigtype").size(), 3);
    QCOMPARE(d.text("cbx_bigtype"), QStringLiteral("抗"));
}

void TestPharmacyLoss::uncheckingForgetsTheOrigin() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_yfyp_bsquery screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.click("cb_addr");
    d.choose("cbx_addr", QStringLiteral("石家庄"));
    d.click("btn_find");
    QCOMPARE(codesInGrid(screen), (QStringList{"X01", "X02"}));
    // Unticking cb_addr empties the origin text, so the next search drops that condition and finds
    // X03 and X04 again.
    d.click("cb_addr");
    QCOMPARE(d.text("cbx_addr"), QString());
    d.click("btn_find");
    QCOMPARE(codesInGrid(screen), (QStringList{"X01", "X02", "X03", "X04"}));
}

// The preview says "药房", the direct print "西药房".
void TestPharmacyLoss::titlesOfPreviewAndPrint() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_yfyp_bsquery screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.click("btn_find");
    world.prompts().clear();
    d.click("btn_preview");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QString hospital = Session::current().hospitalName;
    QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(hospital + QStringLiteral("药房药品报损查询明细表")));
    // Five spaces sit before 制表人 here, against six in the stock query, and pageTexts masks with
    // that spacing.
    QVERIFY(texts.contains(QStringLiteral("日期: ") +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral("     制表人: ") + Session::current().operatorName));
    // The name with a quote and a percent sign is printed as stored.
    QVERIFY(texts.contains(QStringLiteral("O'Neil 10%霉素")));
    d.click("btn_print");
    texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(hospital + QStringLiteral("西药房药品报损查询明细表")));
}

void TestPharmacyLoss::nothingToShowDoesNothing() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_yfyp_bsquery screen(world.db());
    screen.show();
    test::Driver d(&screen);
    world.prompts().clear();
    // Neither button does anything before a search. After a search that finds nothing (2020-01-01)
    // they still raise no message and no preview.
    d.click("btn_preview");  // before any search
    d.click("btn_print");
    d.click("cb_bsdate");
    test::control<DatePicker>(&screen, "bs_date")->setValue(QDateTime(QDate(2020, 1, 1), QTime()));
    d.click("btn_find");
    d.click("btn_preview");
    d.click("btn_print");
    QVERIFY(world.prompts().records().isEmpty());
}

void TestPharmacyLoss::pageTexts() {
    test::ScreenFixture world;
    seed(world.db());
    const Printout& p = findScreen(QStringLiteral("Tfrm_yfyp_bsquery"))->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    QVERIFY(!job->refused());
    // Masks only the date five spaces before 制表人. No pharmacy parameter is passed, and the result
    // is compared against the golden file.
    const QStringList texts = test::maskVolatile(
        test::reportTexts(job->layout()),
        QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}(?=     制表人)")),
        QStringLiteral("<day>"));
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrm_yfyp_bsquery_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyLoss)
#include "tst_pharmacy_pharmacyloss.moc"
