// The prescription consumption table (Tfrm_xiao_hao) and pr_chufa_xiao: each day's outpatient
// and inpatient prescriptions and amounts by payer class and the outpatient treatment fees, to
// the fen on a small hospital, for each drug class and both operator grades; the figures equal
// independent sums over the fee lines; the table's page texts.
#include "common/session.h"
#include "db/database.h"
#include "finance/consumption.h"
#include "finance/consumption_reports.h"
#include "finance/consumption_sql.h"
#include "finance/financequeries_sql.h"
#include "tests/financefixture.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTest>

using namespace orbista;

namespace {

// Printed column order for each row: the day, the outpatient count and amount for payer classes 1
// to 3, the outpatient treatment fee, then the inpatient count and amount pairs. figures() looks
// each one up by name, so the order the query returns its columns in does not matter.
const QStringList kColumns{
    QStringLiteral("fydate"),     QStringLiteral("mz_cf_num1"), QStringLiteral("mz_cf_fee1"),
    QStringLiteral("mz_cf_num2"), QStringLiteral("mz_cf_fee2"), QStringLiteral("mz_cf_num3"),
    QStringLiteral("mz_cf_fee3"), QStringLiteral("mz_zl_fee"),  QStringLiteral("zy_cf_num1"),
    QStringLiteral("zy_cf_fee1"), QStringLiteral("zy_cf_num2"), QStringLiteral("zy_cf_fee2"),
    QStringLiteral("zy_cf_num3"), QStringLiteral("zy_cf_fee3")};

// Each row as "day mz n1 f1 n2 f2 n3 f3 zl | zy n1 f1 n2 f2 n3 f3", amounts to the fen.
QStringList figures(ResultSet& rows) {
    QStringList lines;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        for (const QString& c : kColumns) {
            const int index = rows.columnIndex(c);
            // Any column whose name contains "fee" is read as Money and printed with two decimals,
            // so amounts compare to the fen. Counts and the day are compared as the stored text.
            cells << (c.contains(QStringLiteral("fee")) ? rows.money(row, index).toString(2)
                                                        : rows.text(row, index));
        }
        // Position 8 comes right after mz_zl_fee (the day, six outpatient cells, then the
        // treatment fee). The bar therefore splits the outpatient half from the inpatient half, as
        // in the expected strings.
        cells.insert(8, QStringLiteral("|"));
        lines << cells.join(u' ');
    }
    return lines;
}

// Reads the single aggregate row by its column name, so each statement passed here must alias its
// sum as total.
Money money(Database& db, const QString& sql, const Params& params) {
    return db.query(sql, params)->money(u"total");
}

}  // namespace

class TestFinanceConsumption : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before any test, so the finance statements are registered before dailyConsumption
    // or the screen needs them.
    void initTestCase() { registerFinanceQueries(); }
    void dailyFigures_data();
    void dailyFigures();
    void figuresEqualTheFeeLines();
    void throughTheWindow_data();
    void throughTheWindow();
    void typedTextIsNoClass();
    void emptyRangeStillPreviews();
    void pageTexts();
};

void TestFinanceConsumption::dailyFigures_data() {
    QTest::addColumn<QString>("depa");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QStringList>("expected");
    // 03-01: CF1 and CF2 share document D1; D3 is a material bought by a 医保 patient; D4 was
    // refunded; ZC1 is one prescription of two lines, its herb classed by its drug; 9999 has no
    // admission, so no payer class but "other". 03-02: M6 at 23:59:59; 3003 pays for himself.
    QTest::newRow("every department, every kind")
        << "%"
        << "%"
        << QStringList{
               QStringLiteral("2026-03-01 2 42.62 1 8.80 1 3.50 6.00 | 0 0.00 1 46.04 1 7.77"),
               QStringLiteral("2026-03-02 0 0.00 0 0.00 1 20.05 0.00 | 1 2.50 0 0.00 2 25.60")};
    // Department 04 keeps only the 8.80 and the treatment fee on 03-01, but all of 03-02's
    // figures, so every 03-02 line in the data belongs to department 04.
    QTest::newRow("department 04") << "04"
                                   << "%"
                                   << QStringList{QStringLiteral("2026-03-01 0 0.00 1 8.80 0 0.00 "
                                                                 "6.00 | 0 0.00 0 0.00 0 0.00"),
                                                  QStringLiteral("2026-03-02 0 0.00 0 0.00 1 "
                                                                 "20.05 0.00 | 1 2.50 0 0.00 2 "
                                                                 "25.60")};
    QTest::newRow("western") << "%"
                             << "01"
                             << QStringList{QStringLiteral("2026-03-01 1 12.50 0 0.00 0 0.00 6.00 "
                                                           "| 0 0.00 1 37.04 1 7.77"),
                                            QStringLiteral("2026-03-02 0 0.00 0 0.00 1 20.05 0.00 "
                                                           "| 0 0.00 0 0.00 1 0.00")};
    // Only 03-01 appears here, because 03-02 has no herbal line and no treatment fee; a day with
    // nothing left for the filter drops out.
    QTest::newRow("herbal") << "%"
                            << "20"
                            << QStringList{QStringLiteral("2026-03-01 1 30.12 0 0.00 0 0.00 6.00 | "
                                                          "0 0.00 1 9.00 0 0.00")};
    QTest::newRow("other: materials") << "%"
                                      << "3%"
                                      << QStringList{QStringLiteral("2026-03-01 0 0.00 0 0.00 1 "
                                                                    "3.50 6.00 | 0 0.00 0 0.00 0 "
                                                                    "0.00"),
                                                     QStringLiteral("2026-03-02 0 0.00 0 0.00 0 "
                                                                    "0.00 0.00 | 1 2.50 0 0.00 0 "
                                                                    "0.00")};
    // The patterns are values: a quote or an unknown code finds nothing, and breaks nothing.
    QTest::newRow("a quote as the class") << "%"
                                          << "'"
                                          << QStringList{QStringLiteral("2026-03-01 0 0.00 0 0.00 "
                                                                        "0 0.00 6.00 | 0 0.00 0 "
                                                                        "0.00 0 0.00")};
}

// Every data row builds a fresh fixture and a fresh data set, so no row sees another's changes.
// The period ends on 03-02 inclusive, which is why M6 at 23:59:59 counts on 03-02.
void TestFinanceConsumption::dailyFigures() {
    QFETCH(QString, depa);
    QFETCH(QString, goods);
    QFETCH(QStringList, expected);
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    auto rows = consumption::dailyConsumption(world.db(), QStringLiteral("2026-03-01"),
                                              QStringLiteral("2026-03-02"), depa, goods);
    QCOMPARE(figures(*rows), expected);
}

// Every day's amounts together equal the goods and service lines summed on their own.
void TestFinanceConsumption::figuresEqualTheFeeLines() {
    // This is a cross-check that does not depend on how dailyConsumption groups its rows: all
    // payer classes and both days are summed and compared with direct sums over mz_cost and
    // zy_cost.
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Database& db = world.db();
    auto rows = consumption::dailyConsumption(db, QStringLiteral("2026-03-01"),
                                              QStringLiteral("2026-03-02"), QStringLiteral("%"),
                                              QStringLiteral("%"));
    Money outpatient, services, inpatient;
    for (int row = 0; row < rows->recordCount(); ++row) {
        for (int payer = 1; payer <= 3; ++payer) {
            outpatient +=
                rows->money(row, rows->columnIndex(QStringLiteral("mz_cf_fee%1").arg(payer)));
            inpatient +=
                rows->money(row, rows->columnIndex(QStringLiteral("zy_cf_fee%1").arg(payer)));
        }
        services += rows->money(row, rows->columnIndex(QStringLiteral("mz_zl_fee")));
    }
    // The upper bound 03-03 is exclusive, so it covers 03-02 whole, matching the inclusive end
    // passed to dailyConsumption.
    const Params period{{QStringLiteral(":a1"), QStringLiteral("2026-03-01")},
                        {QStringLiteral(":a2"), QStringLiteral("2026-03-03")}};
    // Outpatient goods are the lines with a non-empty yp_style, and tk_flag '2' is left out; that
    // is how the refunded D4 stays out of both sides. Both sides are compared as two-decimal text.
    QCOMPARE(outpatient.toString(2),
             money(db,
                   QStringLiteral("select sum(fyprice) as total from mz_cost where fydate>=:a1 "
                                  "and fydate<:a2 and ifnull(yp_style,'')<>'' and tk_flag<>'2'"),
                   period)
                 .toString(2));
    // Treatment fees are the outpatient lines with an empty yp_style, and they are compared as
    // Money rather than as rounded text.
    QCOMPARE(services, money(db,
                             QStringLiteral("select sum(fyprice) as total from mz_cost where "
                                            "fydate>=:a1 and fydate<:a2 and ifnull(yp_style,'')='' "
                                            "and tk_flag<>'2'"),
                             period));
    // Inpatient amounts are fynum times fyprice. A line with an empty yp_style takes its class
    // from its drug in data_yp_x, as the herb of ZC1 does.
    QCOMPARE(inpatient.toString(2),
             money(db,
                   QStringLiteral("select sum(c.fynum*c.fyprice) as total from zy_cost c left "
                                  "join data_yp_x g on g.code=c.ypcode where c.fydate>=:a1 and "
                                  "c.fydate<:a2 and coalesce(nullif(c.yp_style,''),g.yp_style,'')"
                                  "<>''"),
                   period)
                 .toString(2));
}

// The grade decides which departments the screen reports: the finance grade's every-kind line
// equals department 04's, while the administrator's equals every department's. An empty drugClass
// leaves the combo untouched, and classPrinted says whether the class heading should print.
void TestFinanceConsumption::throughTheWindow_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("drugClass");
    QTest::addColumn<QString>("firstDay");
    QTest::addColumn<bool>("classPrinted");
    QTest::newRow("administrator, every kind")
        << "系统管理员" << QString()
        << "2026-03-01 2 42.62 1 8.80 1 3.50 6.00 | 0 0.00 1 46.04 1 7.77" << false;
    QTest::newRow("finance, every kind")
        << "财务科查询" << QString()
        << "2026-03-01 0 0.00 1 8.80 0 0.00 6.00 | 0 0.00 0 0.00 0 0.00" << false;
    QTest::newRow("administrator, western")
        << "系统管理员"
        << "西药"
        << "2026-03-01 1 12.50 0 0.00 0 0.00 6.00 | 0 0.00 1 37.04 1 7.77" << true;
    // Department 04 combined with "other" leaves only the treatment fee, since 03-01's 3.50
    // material belongs to another department.
    QTest::newRow("finance, other")
        << "财务科查询"
        << "其他"
        << "2026-03-01 0 0.00 0 0.00 0 0.00 6.00 | 0 0.00 0 0.00 0 0.00" << true;
}

void TestFinanceConsumption::throughTheWindow() {
    QFETCH(QString, grade);
    QFETCH(QString, drugClass);
    QFETCH(QString, firstDay);
    QFETCH(bool, classPrinted);
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    // The grade is set before the screen is built, so the screen sees this row's grade from the
    // start.
    Session::current().operatorGrade = grade;
    Tfrm_xiao_hao screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("处方消耗表"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The pickers open on today's date and no class is selected (index -1), which means every
    // kind.
    QCOMPARE(screen.startDay(), today);
    QCOMPARE(screen.endDay(), today);
    QCOMPARE(d.get<QComboBox>("ComboBox1")->currentIndex(), -1);
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    if (!drugClass.isEmpty()) {
        d.choose("ComboBox1", drugClass);
    }
    // BitBtn1 runs the query and previews. Exactly one prompt, of kind preview, shows that no
    // message box came up.
    d.click("BitBtn1");
    // No message: the preview only.
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    // These are the rows the report was bound to, so the figures checked are those that printed.
    // Only the first day is compared.
    ResultSet* rows = screen.QuickRep1().boundRows();
    QVERIFY(rows);
    QCOMPARE(figures(*rows).value(0), firstDay);
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    // The header names the whole hospital and the period as "start----end". The class heading and
    // the class name print only when a class was picked.
    QVERIFY(texts.contains(QStringLiteral("全院")));
    QVERIFY(texts.contains(QStringLiteral("2026-03-01----2026-03-02")));
    QCOMPARE(texts.contains(QStringLiteral("统计药品类型")), classPrinted);
    if (classPrinted) {
        QVERIFY(texts.contains(drugClass));
    }
    // The preview closed: the pickers keep the period that printed.
    QCOMPARE(screen.startDay(), QStringLiteral("2026-03-01"));
}

// A class and then a run with typed text that is no item: every kind, no class line.
void TestFinanceConsumption::typedTextIsNoClass() {
    // The first run with 其他 prints the class heading. That shows the second run clears the
    // heading, not that it was never set.
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Session::current().operatorGrade = QStringLiteral("系统管理员");
    Tfrm_xiao_hao screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    d.choose("ComboBox1", QStringLiteral("其他"));
    d.click("BitBtn1");
    QVERIFY(test::reportTexts(screen.QuickRep1()).contains(QStringLiteral("统计药品类型")));
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    // The typed text matches no item, so it counts as no class. The figures equal the every-kind
    // line, and the text, with its quote and percent sign, never reaches the page.
    d.type("ComboBox1", QStringLiteral("西药'%"));
    d.click("BitBtn1");
    QCOMPARE(figures(*screen.QuickRep1().boundRows()).value(0),
             QStringLiteral("2026-03-01 2 42.62 1 8.80 1 3.50 6.00 | 0 0.00 1 46.04 1 7.77"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(!texts.contains(QStringLiteral("统计药品类型")));
    QVERIFY(!texts.contains(QStringLiteral("西药'%")));
}

// The 2025 range has no data. The preview still opens once with no message, binds zero rows and
// prints the fixed texts such as 诊疗费 and 合计.
void TestFinanceConsumption::emptyRangeStillPreviews() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Tfrm_xiao_hao screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2025, 1, 1), QDate(2025, 1, 2));
    d.click("BitBtn1");
    // No message: the preview only.
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(screen.QuickRep1().boundRows()->recordCount(), 0);
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("诊疗费")));
    QVERIFY(texts.contains(QStringLiteral("合计")));
}

// The first printout is filled with start, end and drugclass parameters, once with an empty class
// (every kind) and once with 中成药. Each page text is compared with its golden file, suffixed all or
// patent.
void TestFinanceConsumption::pageTexts() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Session::current().operatorGrade = QStringLiteral("系统管理员");
    for (const char* drugClass : {"", "中成药"}) {
        const QString name = QString::fromUtf8(drugClass);
        auto job = consumption::printouts().front().fill(
            world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                         {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                         {QStringLiteral("drugclass"), name}});
        ORBISTA_COMPARE_GOLDEN(
            QStringLiteral("Tfrm_xiao_hao_QuickRep1_%1")
                .arg(name.isEmpty() ? QStringLiteral("all") : QStringLiteral("patent")),
            test::reportTexts(job->layout()));
    }
}

QTEST_MAIN(TestFinanceConsumption)
#include "tst_finance_consumption.moc"
