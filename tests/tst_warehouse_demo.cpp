// What the warehouse screens rely on in a demo database written by orbista-admin demo: the
// stock the stock-takes count is what receipts less issues and losses left; every department
// draws issues; receipts name suppliers, batches and expiry days; losses give reasons; price
// adjustments value each line exactly; and the statistics add up to the lines.
#include "db/database.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "warehouse/warehousequeries_sql.h"
#include "warehouse/warehousestats_sql.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;
using warehousestats::Statistic;

namespace {

// From the eleventh of February to the thirty-first of March 2024 is fifty days counted
// inclusively (19 in February of a leap year, 31 in March), matching the --days 50 and --end given
// to the demo.
constexpr const char* kFirstDay = "2024-02-11";
constexpr const char* kLastDay = "2024-03-31";  // fifty days

// Sums the named money column over every row; an empty result gives a default-constructed Money.
Money total(ResultSet& rows, const char* column) {
    Money sum;
    const int index = rows.columnIndex(QString::fromLatin1(column));
    for (int row = 0; row < rows.recordCount(); ++row) {
        sum += rows.money(row, index);
    }
    return sum;
}

}  // namespace

class TestWarehouseDemo : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void stockTakesCountWhatReceiptsLessIssuesAndLossesLeft();
    void stockNeverRunsBelowZero();
    void everyDepartmentDrawsIssues();
    void receiptsNameSuppliersBatchesAndExpiry();
    void lossesGiveReasons();
    void adjustmentsValueEachLineExactly();
    void statisticsAddUpToTheLines();

  private:
    // The query must name its single count column n.
    qint64 count(const QString& sql) { return db_->query(sql)->integer(u"n"); }

    // Holds the demo database for the whole class, since initTestCase runs once before all tests.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

void TestWarehouseDemo::initTestCase() {
    // Registered before the statistics procedures are used in statisticsAddUpToTheLines.
    registerWarehouseQueries();
    // If ORBISTA_BINARY_DIR is unset, the path becomes /admin/orbista-admin and the program fails
    // to start, which the checks below report.
    const QString admin =
        qEnvironmentVariable("ORBISTA_BINARY_DIR") + QStringLiteral("/admin/orbista-admin");
    QProcess demo;
    demo.start(admin,
               {QStringLiteral("demo"), test::freshDir(dir_), QStringLiteral("--days"),
                QStringLiteral("50"), QStringLiteral("--end"), QString::fromLatin1(kLastDay)});
    // Waits up to 300000 ms, five minutes; on timeout the message names the program path.
    QVERIFY2(demo.waitForFinished(300000), qPrintable(admin));
    // A nonzero exit fails with the program's standard error as the message.
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    db_ = std::make_unique<Database>();
    db_->openSqlite(dir_.filePath(QStringLiteral("orbista.db")));
}

// Each warehouse stock-take line counts the item's stock at the start of its day.
void TestWarehouseDemo::stockTakesCountWhatReceiptsLessIssuesAndLossesLeft() {
    // Only stock-takes of department 08 are checked, and at least five lines are required so the
    // loop proves something.
    auto lines = db_->query(QStringLiteral(
        "select ypcode, pd_date, num from yp_tj_pd where depa='08' order by pd_date, ypcode"));
    QVERIFY(lines->recordCount() >= 5);
    for (int row = 0; row < lines->recordCount(); ++row) {
        const QString code = lines->text(row, 0);
        // left(10) keeps just the date, so the string comparisons below count only earlier days:
        // with day 2024-03-01, a receipt at 2024-02-29 10:00 counts and one at 2024-03-01 08:00
        // does not.
        const QString day = lines->text(row, 1).left(10);
        const Params params{{QStringLiteral(":a1"), code}, {QStringLiteral(":a2"), day}};
        // ifnull makes an item with no rows on one side count as zero instead of null.
        const qint64 in = db_->query(QStringLiteral("select ifnull(sum(num),0) as n from yp_xy_in "
                                                    "where ypcode=:a1 and rkdate<:a2"),
                                     params)
                              ->integer(u"n");
        const qint64 out =
            db_->query(QStringLiteral("select ifnull(sum(num),0) as n from yp_xy_out "
                                      "where ypcode=:a1 and ckdate<:a2"),
                       params)
                ->integer(u"n");
        const qint64 lost =
            db_->query(QStringLiteral("select ifnull(sum(number),0) as n from yp_bs "
                                      "where ypcode=:a1 and bsdate<:a2"),
                       params)
                ->integer(u"n");
        // For example, 100 received, 30 issued and 5 lost must show 65 counted.
        QVERIFY2(in - out - lost == lines->integer(row, 2),
                 qPrintable(QStringLiteral("%1 on %2: %3 - %4 - %5 held, %6 counted")
                                .arg(code, day)
                                .arg(in)
                                .arg(out)
                                .arg(lost)
                                .arg(lines->integer(row, 2))));
    }
}

void TestWarehouseDemo::stockNeverRunsBelowZero() {
    // Per item, received less issued less lost must not be negative; the left joins let items
    // never issued or lost count zero there. Items only in yp_xy_out would be missed here, which
    // the next check covers.
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from (select i.ypcode, i.n - ifnull(o.n,0) - ifnull(b.n,0) "
                 "as held from (select ypcode, sum(num) as n from yp_xy_in group by ypcode) i "
                 "left join (select ypcode, sum(num) as n from yp_xy_out group by ypcode) o "
                 "on o.ypcode=i.ypcode left join (select ypcode, sum(number) as n from yp_bs "
                 "group by ypcode) b on b.ypcode=i.ypcode) where held < 0")),
             0);
    // Nothing leaves the warehouse that never came in.
    QCOMPARE(count(QStringLiteral("select count(*) as n from yp_xy_out where ypcode not in "
                                  "(select ypcode from yp_xy_in)")),
             0);
}

void TestWarehouseDemo::everyDepartmentDrawsIssues() {
    // Every department name in data_depa must appear among the issue lines.
    QCOMPARE(count(QStringLiteral("select count(*) as n from data_depa where name not in "
                                  "(select depa_name from yp_xy_out)")),
             0);
    // At least three of the departments coded 01 to 06 whose names end with the given suffix must
    // draw issues.
    QVERIFY(count(QStringLiteral("select count(distinct depa_name) as n from yp_xy_out "
                                 "where depa_code in ('01','02','03','04','05','06') "
                                 "and depa_name like '%药房'")) >= 3);
}

void TestWarehouseDemo::receiptsNameSuppliersBatchesAndExpiry() {
    QVERIFY(count(QStringLiteral("select count(distinct ghdw) as n from yp_xy_in")) >= 4);
    // Expiry ypyxq is an integer day yyyymmdd, compared with the receipt date turned into the same
    // form: 2024-03-05 becomes 20240305, and the expiry must be later.
    QCOMPARE(count(QStringLiteral("select count(*) as n from yp_xy_in where ifnull(ghdw,'')='' "
                                  "or ifnull(ph,'')='' or ypyxq is null or ypyxq <= "
                                  "cast(replace(substr(rkdate,1,10),'-','') as integer)")),
             0);
    // Each of the five item styles must have at least one receipt; a failure names the style.
    for (const char* style : {"01", "20", "21", "30", "31"}) {
        QVERIFY2(count(QStringLiteral("select count(*) as n from yp_xy_in where ypstyle='%1'")
                           .arg(QLatin1String(style))) > 0,
                 style);
    }
}

void TestWarehouseDemo::lossesGiveReasons() {
    // There must be losses, each with a reason and a positive number, and at least two different
    // reasons.
    QVERIFY(count(QStringLiteral("select count(*) as n from yp_bs")) > 0);
    QCOMPARE(count(QStringLiteral(
                 "select count(*) as n from yp_bs where ifnull(reason,'')='' or number <= 0")),
             0);
    QVERIFY(count(QStringLiteral("select count(distinct reason) as n from yp_bs")) >= 2);
}

// An increase or decrease is the quantity times the change of price, to the ten-thousandth.
void TestWarehouseDemo::adjustmentsValueEachLineExactly() {
    // Stock-takes on at least two different days.
    QVERIFY(count(QStringLiteral("select count(distinct substr(pd_date,1,10)) as n from "
                                 "yp_tj_pd")) >= 2);
    auto lines = db_->query(QStringLiteral("select * from yp_tj_pd"));
    for (int row = 0; row < lines->recordCount(); ++row) {
        // moveTo selects the row that the by-name accessors below read.
        lines->moveTo(row);
        const std::int64_t num = lines->integer(u"num");
        // Each line carries the same six columns for the p and l prices. For example, 10 units
        // from 2.5000 to 2.3000 give a change of -2.0000, so _zen is zero and _jian is 2.0000.
        for (const char* side : {"p", "l"}) {
            const QString s = QString::fromLatin1(side);
            const Money oldPrice = lines->money(QString(s + QStringLiteral("_oldprice")));
            const Money newPrice = lines->money(QString(s + QStringLiteral("_newprice")));
            const Money change = (newPrice - oldPrice) * num;
            QCOMPARE(lines->money(QString(s + QStringLiteral("_oldjine"))), oldPrice * num);
            QCOMPARE(lines->money(QString(s + QStringLiteral("_newjine"))), newPrice * num);
            QCOMPARE(lines->money(QString(s + QStringLiteral("_zen"))),
                     change.isNegative() ? Money() : change);
            QCOMPARE(lines->money(QString(s + QStringLiteral("_jian"))),
                     change.isNegative() ? -change : Money());
        }
    }
}

// Receipts less issues of the whole span, by the procedures and line by line.
void TestWarehouseDemo::statisticsAddUpToTheLines() {
    const QString first = QString::fromLatin1(kFirstDay);
    const QString last = QString::fromLatin1(kLastDay);
    // The two empty arguments pass no extra filters, so each total covers the whole fifty days.
    auto received = warehousestats::statistics(*db_, Statistic::DrugReceipts, first, last, {}, {});
    auto issued = warehousestats::statistics(*db_, Statistic::DrugIssues, first, last, {}, {});
    // Sums the first column of the whole table without a date filter, so totals match only because
    // every demo line falls within the span.
    const auto lineSum = [this](const char* table, const char* column) {
        auto lines = db_->query(
            QStringLiteral("select %1 from %2").arg(QLatin1String(column), QLatin1String(table)));
        Money sum;
        for (int row = 0; row < lines->recordCount(); ++row) {
            sum += lines->money(row, 0);
        }
        return sum;
    };
    QCOMPARE(total(*received, "pfmoney"), lineSum("yp_xy_in", "pfmoney"));
    QCOMPARE(total(*issued, "lsmoney"), lineSum("yp_xy_out", "lsmoney"));
    // The net wholesale value, receipts less issues, must agree both ways.
    QCOMPARE(total(*received, "pfmoney") - total(*issued, "pfmoney"),
             lineSum("yp_xy_in", "pfmoney") - lineSum("yp_xy_out", "pfmoney"));
    // The material statistics are the part of the same lines of their style.
    Money materials;
    // Material issues of styles 30 and 31, added to the issue lines of every other style, must
    // give the whole issued wholesale value.
    for (const char* style : {"30", "31"}) {
        auto part = warehousestats::statistics(*db_, Statistic::MaterialIssues, first, last, {},
                                               QString::fromLatin1(style));
        materials += total(*part, "pfmoney");
    }
    auto drugs = db_->query(
        QStringLiteral("select pfmoney from yp_xy_out where yp_style not in ('30','31')"));
    Money drugValue;
    for (int row = 0; row < drugs->recordCount(); ++row) {
        drugValue += drugs->money(row, 0);
    }
    QCOMPARE(materials + drugValue, total(*issued, "pfmoney"));
}

QTEST_GUILESS_MAIN(TestWarehouseDemo)
#include "tst_warehouse_demo.moc"
