// What the screens rely on in a generated demo database: names that resolve in the reference
// tables, stays whose state agrees with their history, refunds that point at charges, and
// the awkward rows real data has.

#include "db/database.h"
#include "demodata/demogenerator.h"
#include "demodata/outpatientdesk.h"
#include "pharmacy/monthlysales_sql.h"
#include "pharmacy/pharmacyqueries_sql.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orbista;

// Checks the consistency of a generated demo database that the reporting queries read.
// initTestCase generates one seven-day demo into dir_, and count and every check through db_ read
// that database. Three tests generate their own database in a local temporary directory instead: a
// forty-day span that crosses a month end, a one-tenth load, and loads that must be refused.
// Data-driven tests supply table, column or query rows that are checked one at a time. count reads
// the column n of the first row, so every counting query names its count n.
class DemoDataTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void everyTableButTheScratchTableHasRows();
    void namesResolveInTheReferenceTables_data();
    void namesResolveInTheReferenceTables();
    void oneDoctorNameIsStoredWithBlanks();
    void dischargesMatchDischargedAdmissions();
    void lockStateFollowsTheLastLockAction();
    void settledLinesAreExactlyThoseOfDischargedStays();
    void transfersLeaveTheDepartmentTheStayWasIn();
    void refundsPointAtRefundedCharges();
    void pharmacyOneHasShortStock();
    void pharmacyBalancesCarryForward();
    void pharmaciesReceiveWhatTheWarehouseIssuedThem();
    void everyGoodsKindIsCatalogued_data();
    void everyGoodsKindIsCatalogued();
    void outpatientFeeNamesAppear_data();
    void outpatientFeeNamesAppear();
    void chargesAtTheDayBounds_data();
    void chargesAtTheDayBounds();
    void amountsHaveAtMostTwoDecimals_data();
    void amountsHaveAtMostTwoDecimals();
    void someAmountsAndCountsAreMissing_data();
    void someAmountsAndCountsAreMissing();
    void wholesaleIsBelowRetail();
    void priceAdjustmentValuesAddUp();
    void warehouseLossDaysAreText();
    void quotedPatientNameIsStored();
    void documentedLoginsExist_data();
    void documentedLoginsExist();
    void departmentCodesSharePrefixes();
    void quietDaysAreRareAndNeverInTheFirstWeek();
    void aSmallHospitalHasFewerPatientsAndEveryDesk();
    void aLoadOutsideItsRangeIsRefused_data();
    void aLoadOutsideItsRangeIsRefused();

  private:
    // Runs sql with params on the shared demo database and returns the integer in column n of the
    // first row.
    qint64 count(const QString& sql, const Params& params = {});

    // Declared before db_, so it is destroyed after it: the Database object goes before the
    // directory holding its files is removed.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

namespace {

// The demo week most checks here read, in `dir`, with `load` of the full hospital's patients.
std::unique_ptr<Database> openDemoWeek(QTemporaryDir& dir, double load = 1.0) {
    demo::DemoOptions options;
    options.directory = test::freshDir(dir);
    options.days = 7;
    options.seed = 11;
    options.end = QDate(2024, 3, 7);
    // 1.0 is the full load; aSmallHospitalHasFewerPatientsAndEveryDesk passes 0.1 and
    // aLoadOutsideItsRangeIsRefused checks the bounds.
    options.load = load;
    demo::generateDemo(options);
    auto db = std::make_unique<Database>();
    // Opens the file the generator wrote; the caller's dir must outlive the returned object.
    db->openSqlite(dir.filePath(QStringLiteral("orbista.db")));
    return db;
}

}  // namespace

void DemoDataTest::initTestCase() {
    // Generated once for the whole class rather than once per test.
    db_ = openDemoWeek(dir_);
}

// Across a month's end: each outpatient pharmacy's March statement opens with its stored
// March balance and closes with its stored April one, to the fen, on both sides, and its
// receipts less sales and losses are exactly the difference.
void DemoDataTest::pharmacyBalancesCarryForward() {
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.directory = test::freshDir(dir);
    // Forty days ending 5 April start in late February, so March is covered in full and April's
    // stored balance exists.
    options.days = 40;
    options.seed = 5;
    options.end = QDate(2024, 4, 5);
    demo::generateDemo(options);
    Database db;
    db.openSqlite(dir.filePath(QStringLiteral("orbista.db")));
    registerPharmacyQueries();
    using monthlysales::Side;
    // Sums the stored yf_jc balances of one pharmacy and month. yp_style 20 and 21 form the
    // Chinese side and every other kind the Western side. isnull turns an empty sum into 0.
    const auto stored = [&db](const QString& depa, const QString& month, Side side) {
        const QString styles = side == Side::Western ? QStringLiteral("yp_style not in ('20','21')")
                                                     : QStringLiteral("yp_style in ('20','21')");
        return db
            .query(QStringLiteral("select isnull(sum(jcmoney),0) from yf_jc where depa=:a1 and "
                                  "jcmonth=:a2 and ") +
                       styles,
                   {{QStringLiteral(":a1"), depa}, {QStringLiteral(":a2"), month}})
            ->money(0, 0);
    };
    int nonEmpty = 0;
    for (const char* depa : {"01", "02", "03", "04", "05"}) {
        for (const Side side : {Side::Western, Side::Chinese}) {
            auto row = monthlysales::summary(db, side, QStringLiteral("2024-03-01"),
                                             QStringLiteral("2024-03-31"), QLatin1String(depa));
            row->first();
            // The closing balance is jine8 on the Western statement and jine10 on the Chinese one.
            const QString closing =
                side == Side::Western ? QStringLiteral("jine8") : QStringLiteral("jine10");
            // Failure label: the pharmacy code followed by the side as a number.
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(depa)).arg(int(side));
            QVERIFY2(row->money(u"jine1") == stored(QLatin1String(depa), "2024-03", side),
                     qPrintable(where));
            QVERIFY2(row->money(closing) == stored(QLatin1String(depa), "2024-04", side),
                     qPrintable(where));
            Money received;
            // Columns jine2 to jine5 together are the receipts in the identity below, jine7 the
            // sales and bs_yuan the losses.
            for (const char* column : {"jine2", "jine3", "jine4", "jine5"}) {
                received += row->money(QString::fromLatin1(column));
            }
            QVERIFY2(
                row->money(u"jine1") + received - row->money(u"jine7") - row->money(u"bs_yuan") ==
                    row->money(closing),
                qPrintable(where));
            // Counts statements with nonzero sales, so the identity cannot pass only because every
            // month is empty.
            nonEmpty += row->money(u"jine7").isZero() ? 0 : 1;
        }
    }
    // At least five of the ten pharmacy-and-side statements must have sales.
    QVERIFY(nonEmpty >= 5);
}

// Each pharmacy receives from the warehouse (yf_rk, source 药库) exactly what the warehouse
// issued to it (yp_xy_out), line for line at retail value, so the warehouse's issue statistics
// and the pharmacy's statement agree; and nothing else comes from the warehouse.
void DemoDataTest::pharmaciesReceiveWhatTheWarehouseIssuedThem() {
    // Only departments whose name ends in 药房 count, grouped and ordered by code.
    auto issued = db_->query(QStringLiteral(
        "select depa_code, count(*) as n, sum(lsmoney) as amount from yp_xy_out where "
        "depa_name like '%药房' group by depa_code order by depa_code"));
    // Warehouse receipts valued at retail price times quantity, grouped and ordered the same way,
    // so the two results pair up by row position.
    auto received = db_->query(QStringLiteral(
        "select depa, count(*) as n, sum(lsprice*num) as amount from yf_rk where source='药库' "
        "group by depa order by depa"));
    QVERIFY(issued->recordCount() >= 3);
    // Equal group counts mean no pharmacy has receipts without issues, or issues without receipts.
    QCOMPARE(received->recordCount(), issued->recordCount());
    for (int row = 0; row < issued->recordCount(); ++row) {
        const QString where = issued->text(row, 0);
        QCOMPARE(received->text(row, 0), where);
        QVERIFY2(received->integer(row, 1) == issued->integer(row, 1), qPrintable(where));
        QVERIFY2(received->money(row, 2) == issued->money(row, 2), qPrintable(where));
    }
}

qint64 DemoDataTest::count(const QString& sql, const Params& params) {
    return db_->query(sql, params)->integer(u"n");
}

void DemoDataTest::everyTableButTheScratchTableHasRows() {
    // Every listed table must hold at least one row in the seven-day demo.
    for (const char* table : {"data_oper",  "data_xtconfig",  "data_depa",        "data_doctor",
                              "data_yp_x",  "data_ypbigtype", "data_ypbigtype_z", "data_add_x",
                              "data_add_z", "data_fy_mz",     "mz_cost",          "mz_gh",
                              "mz_tk",      "mz_ypout_x",     "mz_xy_hj",         "zy_in",
                              "zy_out",     "zy_cost",        "zy_yjk",           "zy_lock",
                              "zy_unlock",  "zy_changedepa",  "zy_ypout_x",       "yf_kucun_total",
                              "yf_bs",      "yf_pc",          "yf_zzdate",        "yp_xy_in",
                              "yp_xy_out",  "yp_bs",          "yp_tj_pd"}) {
        QVERIFY2(count(QStringLiteral("select count(*) as n from %1").arg(table)) > 0, table);
    }
    // mz_total is the exception and must stay empty.
    QCOMPARE(count(QStringLiteral("select count(*) as n from mz_total")), 0);
}

void DemoDataTest::namesResolveInTheReferenceTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("reference");  // a select of one column named name

    const QString departments = QStringLiteral("select name from data_depa");
    const QString doctors = QStringLiteral("select name from data_doctor");
    const QString operators = QStringLiteral("select name from data_oper");
    // Holds references to the three selects above, which live until this function returns.
    const struct {
        const char* table;
        const char* column;
        const QString& reference;
    } checks[] = {
        {"mz_cost", "fydepa", departments},
        {"mz_cost", "fydoctor", doctors},
        {"mz_cost", "jzman", operators},
        {"mz_gh", "indepa", departments},
        {"mz_gh", "indoctor", doctors},
        {"mz_gh", "recman", operators},
        {"mz_tk", "fydepa", departments},
        {"mz_tk", "fydoctor", doctors},
        {"mz_tk", "jzman", operators},
        {"mz_xy_hj", "fydepa", departments},
        {"mz_xy_hj", "fydoctor", doctors},
        {"mz_xy_hj", "jzman", operators},
        {"mz_ypout_x", "fydepa", departments},
        {"mz_ypout_x", "fydoctor", doctors},
        {"mz_ypout_x", "outman", operators},
        {"zy_in", "indepa", departments},
        {"zy_in", "doctor", doctors},
        {"zy_in", "recman", operators},
        {"zy_out", "outdepa", departments},
        {"zy_cost", "fydepa", departments},
        {"zy_cost", "fydoctor", doctors},
        {"zy_cost", "recman", operators},
        {"zy_cost", "jzman", operators},
        {"zy_yjk", "recman", operators},
        {"zy_lock", "recman", operators},
        {"zy_unlock", "recman", operators},
        {"zy_changedepa", "olddepa", departments},
        {"zy_changedepa", "newdepa", departments},
        {"zy_changedepa", "recman", operators},
        {"zy_ypout_x", "fydepa", departments},
        {"zy_ypout_x", "fydoctor", doctors},
        {"zy_ypout_x", "outman", operators},
        {"yf_bs", "recman", operators},
        {"yf_pc", "recman", operators},
        {"yp_xy_in", "recman", operators},
        {"yp_xy_out", "recman", operators},
        {"yp_bs", "recman", operators},
        {"data_doctor", "recman", operators},
    };
    for (const auto& check : checks) {
        // Row names take the form table.column, for example mz_cost.fydepa.
        QTest::addRow("%s.%s", check.table, check.column)
            << check.table << check.column << check.reference;
    }
    // data_doctor.depa stores department codes, so the reference renames code to name.
    QTest::newRow("doctor departments are codes")
        << "data_doctor"
        << "depa" << QStringLiteral("select code as name from data_depa");
    QTest::newRow("drug big types")
        << "data_yp_x"
        << "bigtype"
        << QStringLiteral(
               "select name from data_ypbigtype union select name from data_ypbigtype_z");
    QTest::newRow("drug origins")
        << "data_yp_x"
        << "address"
        << QStringLiteral("select name from data_add_x union select name from data_add_z");
    QTest::newRow("stock items") << "yf_kucun_total"
                                 << "ypcode"
                                 << QStringLiteral("select code as name from data_yp_x");
}

void DemoDataTest::namesResolveInTheReferenceTables() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, reference);
    // Doctor names are compared trimmed: one terminal pads a doctor's name with blanks.
    const bool doctorNames = reference == QLatin1String("select name from data_doctor");
    const QString value = doctorNames ? QStringLiteral("trim(%1)").arg(column) : column;
    // The column must hold at least one non-null value, so the check below cannot pass on an empty
    // column.
    QVERIFY(count(QStringLiteral("select count(%1) as n from %2").arg(column, table)) > 0);
    // Null values are left out; any other value that the reference select does not return counts
    // as unknown.
    const qint64 unknown = count(QStringLiteral("select count(*) as n from %1 where %2 is not null "
                                                "and %3 not in (%4)")
                                     .arg(table, column, value, reference));
    QCOMPARE(unknown, 0);
}

void DemoDataTest::oneDoctorNameIsStoredWithBlanks() {
    // The same doctor must appear both padded with a blank on each side and without the blanks.
    const Params padded{{QStringLiteral(":a1"), QStringLiteral(" 王建国 ")}};
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_cost where fydoctor=:a1"), padded) >
            0);
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_cost where fydoctor='王建国'")) > 0);
}

void DemoDataTest::dischargesMatchDischargedAdmissions() {
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_out")) > 0);
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_in where in_out='在院'")) > 0);
    // Each discharge row belongs to a stay marked 出院, and the next query checks that each such
    // stay has a discharge row.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_out o where not exists (select 1 "
                                  "from zy_in i where i.code=o.code and i.in_out='出院')")),
             0);
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_in i where i.in_out='出院' and "
                                  "not exists (select 1 from zy_out o where o.code=i.code)")),
             0);
    // in_out holds only the two stay states.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_in where in_out not in "
                                  "('在院','出院')")),
             0);
}

void DemoDataTest::lockStateFollowsTheLastLockAction() {
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_lock")) > 0);
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_unlock")) > 0);
    // The state each stay should be in after its last action; no action leaves it unlocked.
    const QString expected = QStringLiteral(
        "select i.code, i.status1, case when (select max(lockdate) from zy_lock l where "
        "l.code=i.code) > coalesce((select max(unlockdate) from zy_unlock u where u.code=i.code), "
        "'') then '锁定' else '解锁' end as expected from zy_in i");
    // Dates are compared as text. A lock on the 3rd and an unlock on the 5th expect 解锁. With no
    // unlock, the empty string is earlier than any lock date, so the stay expects 锁定. With no
    // lock, the comparison is null and falls through to 解锁.
    QCOMPARE(count(QStringLiteral("select count(*) as n from (%1) where status1 <> expected")
                       .arg(expected)),
             0);
    // At least one stay must end up locked, so the check above does not cover only unlocked stays.
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_in where status1='锁定'")) > 0);
}

void DemoDataTest::settledLinesAreExactlyThoseOfDischargedStays() {
    // Compares two booleans, so it catches a settled line on an open stay and an unsettled line on
    // a discharged one.
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from zy_cost c join zy_in i on i.code=c.code where "
                 "(c.fystatus='已结') <> (i.in_out='出院')")),
             0);
    // Settled lines need a settlement date, operator and code, and cannot be settled before they
    // were charged.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_cost where fystatus='已结' and "
                                  "(jzdate is null or jzman is null or jzcode is null or jzdate < "
                                  "fydate)")),
             0);
    // Every ward line belongs to a known stay.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_cost c where not exists (select 1 "
                                  "from zy_in i where i.code=c.code)")),
             0);
}

void DemoDataTest::transfersLeaveTheDepartmentTheStayWasIn() {
    QVERIFY(count(QStringLiteral("select count(*) as n from zy_changedepa")) > 0);
    // One transfer at most per stay: it leaves the admitting department, which zy_in keeps.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_changedepa c join zy_in i on "
                                  "i.code=c.code where c.olddepa <> i.indepa or c.newdepa = "
                                  "c.olddepa")),
             0);
    // A discharged stay leaves from the department it was transferred into.
    QCOMPARE(count(QStringLiteral("select count(*) as n from zy_changedepa c join zy_out o on "
                                  "o.code=c.code where o.outdepa <> c.newdepa")),
             0);
}

void DemoDataTest::refundsPointAtRefundedCharges() {
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_tk")) > 0);
    // Each refund must match a charge with the same item code, patient, name and price that is
    // flagged 2 and was charged no later than the refund.
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from mz_tk t where not exists (select 1 from mz_cost c "
                 "where c.fycode=t.fycode and c.code=t.code and c.fyname=t.fyname and "
                 "c.fyprice=t.fyprice and c.tk_flag='2' and c.fydate <= t.fydate)")),
             0);
    // In the other direction, each charge flagged 2 has a refund with the same item code and name.
    QCOMPARE(count(QStringLiteral("select count(*) as n from mz_cost c where c.tk_flag='2' and "
                                  "not exists (select 1 from mz_tk t where t.fycode=c.fycode and "
                                  "t.fyname=c.fyname)")),
             0);
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from mz_cost where tk_flag not in ('0','1','2')")),
             0);
}

void DemoDataTest::pharmacyOneHasShortStock() {
    // Pharmacy 01 must have items below their alarm level and items at or above it.
    QVERIFY(count(QStringLiteral("select count(*) as n from yf_kucun_total where depa='01' and "
                                 "total_num < alarm_num")) > 0);
    QVERIFY(count(QStringLiteral("select count(*) as n from yf_kucun_total where depa='01' and "
                                 "total_num >= alarm_num")) > 0);
}

void DemoDataTest::everyGoodsKindIsCatalogued_data() {
    QTest::addColumn<QString>("kind");
    // Goods kinds by yp_style code; 20 and 21 are the ones the balance test counts as Chinese.
    for (const char* kind : {"01", "20", "21", "30", "31"}) {
        QTest::newRow(kind) << kind;
    }
}

void DemoDataTest::everyGoodsKindIsCatalogued() {
    QFETCH(QString, kind);
    const Params params{{QStringLiteral(":a1"), kind}};
    // Each kind needs at least 15 catalogue entries and at least one warehouse receipt.
    QVERIFY(count(QStringLiteral("select count(*) as n from data_yp_x where yp_style=:a1"),
                  params) >= 15);
    QVERIFY(count(QStringLiteral("select count(*) as n from yp_xy_in where ypstyle=:a1"), params) >
            0);
}

void DemoDataTest::outpatientFeeNamesAppear_data() {
    QTest::addColumn<QString>("fee");
    for (const char* fee : {"西药费", "中成药费", "中草药费", "检查费", "化验费", "治疗费",
                            "诊疗费", "挂号费", "材料费", "手术费"}) {
        QTest::newRow(fee) << QString::fromUtf8(fee);
    }
}

void DemoDataTest::outpatientFeeNamesAppear() {
    QFETCH(QString, fee);
    const Params params{{QStringLiteral(":a1"), fee}};
    // Only charges of department 01 with flag 0 or 1 count here, so a fee seen only on a flag-2
    // charge does not satisfy the check.
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_cost where fyname=:a1 and "
                                 "depa='01' and tk_flag in ('0','1')"),
                  params) > 0);
}

void DemoDataTest::chargesAtTheDayBounds_data() {
    QTest::addColumn<QString>("time");
    QTest::newRow("midnight") << "00:00:00";
    QTest::newRow("last second") << "23:59:59";
}

void DemoDataTest::chargesAtTheDayBounds() {
    QFETCH(QString, time);
    // The pattern '% 00:00:00' matches any date followed by that exact time.
    const Params params{{QStringLiteral(":a1"), QStringLiteral("% ") + time}};
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_cost where fydate like :a1"),
                  params) > 0);
}

void DemoDataTest::amountsHaveAtMostTwoDecimals_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("charges") << "mz_cost"
                             << "fyprice";
    QTest::newRow("ward fees") << "zy_cost"
                               << "fyprice";
    QTest::newRow("deposits") << "zy_yjk"
                              << "price";
    QTest::newRow("receipt values") << "yp_xy_in"
                                    << "pfmoney";
    QTest::newRow("retail prices") << "data_yp_x"
                                   << "lsprice";
}

void DemoDataTest::amountsHaveAtMostTwoDecimals() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    auto rows = db_->query(QStringLiteral("select %1 as v from %2").arg(column, table));
    int checked = 0;
    // Null amounts are skipped, since that gap is checked by someAmountsAndCountsAreMissing.
    for (rows->first(); !rows->eof(); rows->next()) {
        if (rows->isNull(u"v")) {
            continue;
        }
        const Money amount = rows->money(u"v");
        // The four-digit failure message shows raw keeps four decimals, so a multiple of 100 ends
        // in 00: 12.3400 passes and 12.3450 fails.
        QVERIFY2(amount.raw() % 100 == 0, qPrintable(amount.toString(4)));
        ++checked;
    }
    // At least one non-null amount must have been checked.
    QVERIFY(checked > 0);
}

void DemoDataTest::someAmountsAndCountsAreMissing_data() {
    QTest::addColumn<QString>("condition");
    QTest::newRow("charge without amount")
        << "select count(*) as n from mz_cost where fyprice is null";
    QTest::newRow("ward line without count or price")
        << "select count(*) as n from zy_cost where fynum is null or fyprice is null";
}

void DemoDataTest::someAmountsAndCountsAreMissing() {
    QFETCH(QString, condition);
    const qint64 missing = count(condition);
    // The gaps must exist but stay rare: between 1 and 9 rows.
    QVERIFY(missing > 0);
    QVERIFY(missing < 10);
}

void DemoDataTest::wholesaleIsBelowRetail() {
    // Wholesale price must be positive and strictly below retail.
    QCOMPARE(count(QStringLiteral("select count(*) as n from data_yp_x where pfprice >= lsprice or "
                                  "pfprice <= 0")),
             0);
}

void DemoDataTest::priceAdjustmentValuesAddUp() {
    QVERIFY(count(QStringLiteral("select count(*) as n from yp_tj_pd where depa='08'")) > 0);
    // The p_ and l_ columns are two price sets. Each old and new amount must equal quantity times
    // price, and increase minus decrease must equal the change in amount, all within 0.001; an
    // unchanged price is rejected. For example, num 10 going from 2.00 to 2.50 gives 20 and 25, so
    // the difference is 5.
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from yp_tj_pd where abs(p_oldjine - num*p_oldprice) > "
                 "0.001 or abs(p_newjine - num*p_newprice) > 0.001 or abs(l_oldjine - "
                 "num*l_oldprice) > 0.001 or abs(l_newjine - num*l_newprice) > 0.001 or "
                 "abs((p_zen - p_jian) - (p_newjine - p_oldjine)) > 0.001 or abs((l_zen - l_jian) "
                 "- (l_newjine - l_oldjine)) > 0.001 or p_newprice = p_oldprice")),
             0);
}

void DemoDataTest::warehouseLossDaysAreText() {
    QVERIFY(count(QStringLiteral("select count(*) as n from yp_bs")) > 0);
    // bsdate must be stored as text of exactly ten characters in the ____-__-__ shape, not as a
    // number.
    QCOMPARE(count(QStringLiteral("select count(*) as n from yp_bs where typeof(bsdate) <> 'text' "
                                  "or bsdate not like '____-__-__' or length(bsdate) <> 10")),
             0);
}

void DemoDataTest::quotedPatientNameIsStored() {
    // A name containing a single quote must be stored intact in both charges and registrations.
    const Params params{{QStringLiteral(":a1"), QStringLiteral("O'Neil 李")}};
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_cost where zman=:a1"), params) > 0);
    QVERIFY(count(QStringLiteral("select count(*) as n from mz_gh where name=:a1"), params) > 0);
}

void DemoDataTest::documentedLoginsExist_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("grade");
    QTest::newRow("finance") << "1001"
                             << "1001"
                             << "财务科查询";
    // The trailing blanks are part of the stored grade and must match exactly.
    QTest::newRow("finance, grade with blanks") << "1002"
                                                << "1002"
                                                << "财务科查询  ";
    QTest::newRow("administrator") << "0000"
                                   << "admin"
                                   << "系统管理员";
    QTest::newRow("cashier") << "2001"
                             << "2001"
                             << "收费员";
    QTest::newRow("outpatient manager") << "3001"
                                        << "3001"
                                        << "门诊管理";
    QTest::newRow("inpatient manager") << "4001"
                                       << "4001"
                                       << "住院管理";
    QTest::newRow("pharmacy") << "5001"
                              << "5001"
                              << "药房管理";
    QTest::newRow("warehouse") << "6001"
                               << "6001"
                               << "药库管理";
}

void DemoDataTest::documentedLoginsExist() {
    QFETCH(QString, code);
    QFETCH(QString, pass);
    QFETCH(QString, grade);
    const Params params{{QStringLiteral(":a1"), code},
                        {QStringLiteral(":a2"), pass},
                        {QStringLiteral(":a3"), grade}};
    // Exactly one operator matches the code, password and grade together.
    QCOMPARE(count(QStringLiteral("select count(*) as n from data_oper where code=:a1 and "
                                  "pass=:a2 and grade=:a3"),
                   params),
             1);
}

void DemoDataTest::departmentCodesSharePrefixes() {
    // Codes that are prefixes of one another, such as '1', '10' and '12' or '01' and '0101', must
    // all be present.
    QCOMPARE(count(QStringLiteral("select count(*) as n from data_depa where code in ('1','10',"
                                  "'12','01','0101')")),
             5);
    QVERIFY(count(QStringLiteral("select count(*) as n from data_depa where code like '1%'")) >= 3);
    auto hospital = db_->query(QStringLiteral("select * from data_xtconfig"));
    // Reads neirong from the first configuration row.
    QCOMPARE(hospital->text(u"neirong"), QStringLiteral("华阳县人民医院"));
}

void DemoDataTest::quietDaysAreRareAndNeverInTheFirstWeek() {
    int quiet = 0;
    const int days = 1000;
    for (int index = 0; index < days; ++index) {
        // Builds each day directly, without generating a database, for 1000 days starting
        // 2020-01-01.
        const demo::DemoDay day(index, days, QDate(2020, 1, 1).addDays(index));
        if (demo::OutpatientDesk::isQuietDay(1, day)) {
            QVERIFY(index >= 7);
            ++quiet;
        }
    }
    // Between 3 and 20 of the 1000 days are quiet, and none of them has an index below 7.
    QVERIFY(quiet >= 3);
    QVERIFY(quiet <= 20);
}

// The quick fixtures' hospital: a tenth of the patients, and still every desk writes its
// tables (the month-end close needs them all).
void DemoDataTest::aSmallHospitalHasFewerPatientsAndEveryDesk() {
    QTemporaryDir dir;
    const std::unique_ptr<Database> small = openDemoWeek(dir, 0.1);
    for (const char* table : {"mz_gh", "zy_in"}) {
        const QString sql = QStringLiteral("select count(*) as n from %1").arg(table);
        // The shared full-load database uses the same seed, span and end date as the small one.
        const qint64 full = count(sql);
        const qint64 few = small->query(sql)->integer(u"n");
        // The small count must lie between a twentieth and a fifth of the full one: a full count
        // of 1000 allows 51 to 199.
        QVERIFY2(few * 20 > full && few * 5 < full,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(table).arg(few).arg(full)));
    }
    // Each of these tables must still get rows at a tenth of the load.
    for (const char* table :
         {"mz_cost", "mz_tk", "mz_ypout_x", "zy_cost", "zy_out", "zy_yjk", "zy_ypout_x",
          "yf_kucun_total", "yf_rk", "yf_jc", "yp_xy_in", "yp_xy_out"}) {
        const QString sql = QStringLiteral("select count(*) as n from %1").arg(table);
        QVERIFY2(small->query(sql)->integer(u"n") > 0, table);
    }
}

void DemoDataTest::aLoadOutsideItsRangeIsRefused_data() {
    QTest::addColumn<double>("load");
    QTest::newRow("none") << 0.0;
    QTest::newRow("negative") << -0.5;
    QTest::newRow("more than the full hospital") << 1.5;
}

void DemoDataTest::aLoadOutsideItsRangeIsRefused() {
    QFETCH(double, load);
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.directory = test::freshDir(dir);
    options.days = 1;
    options.load = load;
    // An out-of-range load must throw DemoError and leave no demo files in the directory.
    QVERIFY_THROWS_EXCEPTION(demo::DemoError, demo::generateDemo(options));
    QVERIFY(demo::existingDemoFiles(options.directory).isEmpty());
}

QTEST_GUILESS_MAIN(DemoDataTest)
#include "tst_demodata.moc"
