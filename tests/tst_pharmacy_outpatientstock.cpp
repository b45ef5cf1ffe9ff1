// The outpatient pharmacy stock query (Tfrm_kucuntotal): the stock list by pinyin prefix and
// exact category, the shortage list of the chosen pharmacy, the messages and report labels,
// and the list against its golden page texts.
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "pharmacy/outpatientstock.h"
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

// Stock of pharmacy "01": two drugs below their alarm level, one without a quantity; a
// category that another one starts with; stock of pharmacy "02".
void seed(Database& db) {
    test::insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code | name         | pym    | gg    | bigtype  | type
        X01  | 阿莫西林胶囊 | amxl   | 0.25g | 抗生素   | 胶囊剂
        X02  | 头孢克肟片   | tbkw   | 0.1g  | 抗生素类 | 片剂
        X03  | O'Neil 霉素  | a%on   | 1ml   | 抗生素   | 针剂
        X04  | 葡萄糖注射液 | ptt    | 100ml | 溶液     | 针剂
        Z01  | 当归         | dg     | 片    | 补虚药   | 饮片
    )"));
    // Against their alarm levels: X01 120 ≥ 20 is enough, X02 5 < 10 and X03 0 < 1 are short. X04
    // has no quantity, and Z01 is short but belongs to pharmacy "02". So the shortage list of "01"
    // is X02 and X03.
    test::insertRows(db, QStringLiteral("yf_kucun_total"), QStringLiteral(R"(
        ypcode | depa | total_num | alarm_num
        X01    | 01   | 120       | 20
        X02    | 01   | 5         | 10
        X03    | 01   | 0         | 1
        X04    | 01   | NULL      | 5
        Z01    | 02   | 1         | 50
    )"));
    // The western and Chinese category tables each get their own codes, so the category box is
    // filled from both.
    test::insertRows(db, QStringLiteral("data_ypbigtype"),
                     QStringLiteral("code | name\n01 | 抗生素\n02 | 溶液"));
    test::insertRows(db, QStringLiteral("data_ypbigtype_z"),
                     QStringLiteral("code | name\n03 | 补虚药"));
}

// Reads column 0, the drug code, of every row in DBGrid3's model.
QStringList codesInGrid(const QWidget& screen) {
    const QAbstractItemModel* model = test::control<ResultGrid>(&screen, "DBGrid3")->model();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row) {
        codes << model->index(row, 0).data().toString();
    }
    codes.sort();  // the stock list has no order of its own
    return codes;
}

}  // namespace

class TestPharmacyOutpatientStock : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerPharmacyScreens(); }
    void stockList_data();
    void stockList();
    void emptyPharmacyIsRefused();
    void shortageOfTheChosenPharmacy();
    void reportLabels();
    void pageTexts();
};

// "a" matches amxl and a%on. "a%" matches only a%on, which shows the "%" is taken literally. 抗生素
// leaves out X02, whose category 抗生素类 only starts with it. With no condition, X04 (no quantity)
// and Z01 (pharmacy "02") stay out.
void TestPharmacyOutpatientStock::stockList_data() {
    QTest::addColumn<QString>("pym");       // empty: CheckBox1 stays unchecked
    QTest::addColumn<QString>("category");  // empty: CheckBox2 stays unchecked
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("no condition, no empty quantity") << ""
                                                     << "" << QStringList{"X01", "X02", "X03"};
    QTest::newRow("pinyin prefix") << "a"
                                   << "" << QStringList{"X01", "X03"};
    QTest::newRow("percent matches only itself") << "a%"
                                                 << "" << QStringList{"X03"};
    QTest::newRow("category is exact") << ""
                                       << "抗生素" << QStringList{"X01", "X03"};
}

void TestPharmacyOutpatientStock::stockList() {
    QFETCH(QString, pym);
    QFETCH(QString, category);
    QFETCH(QStringList, codes);
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    // The pharmacy box opens on 门诊药房, so every search below runs against that pharmacy.
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("门诊药房"));
    if (!pym.isEmpty()) {
        d.click("CheckBox1");
        d.type("Edit1", pym);
    }
    if (!category.isEmpty()) {
        d.click("CheckBox2");
        d.choose("DBLookupComboBox1", category);
    }
    world.prompts().clear();
    // Pressing Enter in Edit1 runs the search. A search that finds rows must raise no message at
    // all.
    d.enter("Edit1");
    QCOMPARE(codesInGrid(screen), codes);
    QVERIFY(world.prompts().records().isEmpty());
}

void TestPharmacyOutpatientStock::emptyPharmacyIsRefused() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.click("CheckBox1");
    // "zz" is the prefix of no pinyin code, so the search finds nothing.
    d.type("Edit1", QStringLiteral("zz"));
    world.prompts().clear();
    d.click("btn_L");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    // After an empty search the grid reports -1 rows through the driver, alongside the "no data"
    // message.
    QCOMPARE(d.rows("DBGrid3"), -1);
    // Clearing the pharmacy is then refused with a simple message before any search runs.
    d.choose("ComboBox1", QString());
    world.prompts().clear();
    d.click("btn_L");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("请选择所属药房!")});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
}

// The drugs of pharmacy "01" below their alarm level, by code, without a message.
void TestPharmacyOutpatientStock::shortageOfTheChosenPharmacy() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    world.prompts().clear();
    d.click("BitBtn1");
    // BitBtn1 lists the short drugs of the chosen pharmacy. The result matches the alarm levels in
    // seed, and no message is raised.
    QCOMPARE(codesInGrid(screen), (QStringList{"X02", "X03"}));
    QVERIFY(world.prompts().records().isEmpty());
    d.click("preview");
    QStringList texts = test::reportTexts(screen.QuickRep1());
    QCOMPARE(texts.first(), QStringLiteral("门诊药房库存量不足药品查询清单"));
}

void TestPharmacyOutpatientStock::reportLabels() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrm_kucuntotal screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.click("CheckBox2");
    d.choose("DBLookupComboBox1", QStringLiteral("抗生素"));
    d.click("btn_L");
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    // The first three labels come in this order: title, chosen category, then date and operator.
    // Exactly six spaces sit before 制表人, and pageTexts' mask relies on that spacing.
    QCOMPARE(
        texts.mid(0, 3),
        (QStringList{
            QStringLiteral("门诊药房药品库存量查询清单"), QStringLiteral("药品大类: 抗生素"),
            QStringLiteral("日期: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral("      制表人: ") + Session::current().operatorName}));
}

void TestPharmacyOutpatientStock::pageTexts() {
    test::ScreenFixture world;
    seed(world.db());
    const Printout& p = findScreen(QStringLiteral("Tfrm_kucuntotal"))->printouts.first();
    // shortage "1" fills the printout with the shortage list rather than the full stock list.
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                                   {QStringLiteral("shortage"), QStringLiteral("1")}});
    QVERIFY(!job->refused());
    // The lookahead masks only the date that sits six spaces before 制表人, so other dates and the
    // label's own text are still compared.
    const QStringList texts = test::maskVolatile(
        test::reportTexts(job->layout()),
        QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}(?=      制表人)")),
        QStringLiteral("<day>"));
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrm_kucuntotal_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyOutpatientStock)
#include "tst_pharmacy_outpatientstock.moc"
