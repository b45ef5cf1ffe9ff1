/*
 * Tests the outpatient charge totals, doctor income and cross-tab SQL against a fresh database
 * holding the six kCharges rows and one fee-name row. init rebuilds the database before every test
 * and registers the cross-tab query unit; cleanup drops it. Each test builds a costtotal::Filter,
 * a doctorincome statement or an mz_fenlei_total procedure call and runs it. It then compares the
 * listed codes, the mz_total rows read back by totalsTable, or sums taken by plain queries over
 * the same rows. The last test passes every query unit's statements and the stored procedure
 * script to the T-SQL checker.
 */
#include "db/database.h"
#include "db/storedprocedures.h"
#include "db/workprogress.h"
#include "outpatient/costtotal_sql.h"
#include "outpatient/doctorincome_sql.h"
#include "outpatient/outpatientcrosstab_sql.h"
#include "tests/testsupport.h"
#include "tests/tsqlchecker.h"

#include <QFile>

#include <QTest>

using namespace orbista;

namespace {

// One mz_cost row as C strings. A null fyprice stands for a NULL amount.
struct Charge {
    const char* code;
    const char* fydate;
    const char* fyname;
    const char* style;
    const char* fyprice;  // nullptr: NULL
    const char* fydepa;
    const char* fydoctor;
    const char* jzman;
    const char* depa;
};

// Two days of charges: day edges, a blank-padded doctor, a NULL amount, two styles of one
// fee name, another login department.
const Charge kCharges[] = {
    {"M1", "2026-03-01 00:00:00", "西药费", "01", "12.30", "内科", "王建国", "张收", "01"},
    {"M2", "2026-03-01 23:59:59", "检查费", "02", "80.00", "内科", " 王建国 ", "张收", "01"},
    {"M3", "2026-03-01 10:00:00", "西药费", "21", "5.50", "外科", "李四", "赵收", "01"},
    {"M4", "2026-03-02 09:00:00", "化验费", "03", "33.33", "外科", "王小二", "张收", "02"},
    {"M5", "2026-03-02 23:59:59", "西药费", "01", nullptr, "儿科", "李四", "赵收", "01"},
    {"M6", "2026-03-03 00:00:00", "西药费", "01", "1000.00", "内科", "王建国", "张收", "01"},
};

// Appends every charge, giving fyprice a null QVariant when the pointer is null, so the column
// holds NULL and not text.
void insertCharges(Database& db) {
    for (const Charge& c : kCharges) {
        db.append(
            QStringLiteral("mz_cost"),
            {"code", "fydate", "fyname", "style", "fyprice", "fydepa", "fydoctor", "jzman", "depa"},
            {c.code, c.fydate, c.fyname, c.style, c.fyprice ? QVariant(c.fyprice) : QVariant(),
             c.fydepa, c.fydoctor, c.jzman, c.depa});
    }
    // data_fy_mz holds a single fee name. emptyFeeTableLeavesTotalsAlone deletes it to empty the
    // table.
    db.append(QStringLiteral("data_fy_mz"), {"code", "name"}, {"001", "西药费"});
}

// Runs the statement with its bound parameters and returns the code column sorted, so comparisons
// ignore the SQL's row order.
QStringList codes(Database& db, const Statement& s) {
    auto rs = db.query(s.sql, s.params);
    QStringList out;
    for (int i = 0; i < rs->recordCount(); ++i) {
        out << rs->text(i, rs->columnIndex(u"code"));
    }
    out.sort();
    return out;
}

// Renders mz_total as name=amount, with NULL for a missing amount. Ordering by name and then
// amount gives a fixed order when a fee name has two rows, such as 西药费=5.50 before 西药费=12.30.
QStringList totalsTable(Database& db) {
    auto rs = db.query(QStringLiteral("select name, toatl from mz_total order by name, toatl"));
    QStringList out;
    for (int i = 0; i < rs->recordCount(); ++i) {
        out << rs->text(i, 0) + u'=' +
                   (rs->isNull(i, 1) ? QStringLiteral("NULL") : rs->money(i, 1).toString());
    }
    return out;
}

}  // namespace

class TestOutpatientTotals : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup() { db_.reset(); }
    void modes_data();
    void modes();
    void listAndTotalsCoverTheSameRows_data();
    void listAndTotalsCoverTheSameRows();
    void wholeDepartmentTotalsEveryCharge();
    void emptyFeeTableLeavesTotalsAlone();
    void interruptedRefillKeepsPreviousTotals();
    void cancelledRefillKeepsPreviousTotals_data();
    void cancelledRefillKeepsPreviousTotals();
    void doctorIncomeMatchesTrimmedName();
    void doctorSummaryOverEmptyRange();
    void crossTabMatchesIndependentSums_data();
    void crossTabMatchesIndependentSums();
    void crossTabColumnsFollowFeeNameOrder();
    void tsqlBodiesParse();

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

// Runs before every test function, so each test starts from the six charges and an untouched
// mz_total.
void TestOutpatientTotals::init() {
    db_ = test::freshDatabase(dir_);
    insertCharges(*db_);
    registerQueryUnit(outpatientcrosstab::queryUnit());
}

// Expected rows per mode over 03-01..03-02, where M6 at 03-03 00:00:00 falls outside. Cashier 张收
// gives M1, M2 and M4, so 12.30 + 80.00 + 33.33 = 125.63. Doctor 王 matches 王建国, " 王建国 " and 王小二,
// giving the same three charges.
void TestOutpatientTotals::modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("total");
    QTest::newRow("cashier") << int(costtotal::Mode::Cashier) << "张收"
                             << QStringList{"M1", "M2", "M4"}
                             << QStringList{"化验费=33.33", "检查费=80.00", "西药费=12.30"}
                             << "125.63";
    QTest::newRow("doctor substring")
        << int(costtotal::Mode::Doctor) << "王" << QStringList{"M1", "M2", "M4"}
        << QStringList{"化验费=33.33", "检查费=80.00", "西药费=12.30"} << "125.63";
    // 内科 in the period is M1 and M2: 12.30 + 80.00 = 92.30.
    QTest::newRow("department") << int(costtotal::Mode::Department) << "内科"
                                << QStringList{"M1", "M2"}
                                << QStringList{"检查费=80.00", "西药费=12.30"} << "92.30";
    // An empty department lists M1–M5. M5's NULL adds nothing, so 92.30 + 5.50 + 33.33 = 131.13.
    // 西药费 splits into two rows for styles 01 and 21.
    QTest::newRow("every department")
        << int(costtotal::Mode::Department) << "" << QStringList{"M1", "M2", "M3", "M4", "M5"}
        << QStringList{"化验费=33.33", "检查费=80.00", "西药费=5.50", "西药费=12.30"} << "131.13";
    // The list shows the login department's charges; the totals cover every charge of the
    // range, M4 of department 02 included.
    QTest::newRow("whole, login department 01")
        << int(costtotal::Mode::Whole) << "01" << QStringList{"M1", "M2", "M3", "M5"}
        << QStringList{"化验费=33.33", "检查费=80.00", "西药费=5.50", "西药费=12.30"} << "131.13";
}

void TestOutpatientTotals::modes() {
    QFETCH(int, mode);
    QFETCH(QString, value);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, totals);
    QFETCH(QString, total);
    costtotal::Filter f;
    f.mode = static_cast<costtotal::Mode>(mode);
    f.startDay = QStringLiteral("2026-03-01");
    f.endDay = QStringLiteral("2026-03-02");
    // All four filter fields get the same value, so one column serves every mode and the mode
    // decides which field applies.
    f.cashier = f.doctorName = f.departmentName = f.loginDepartmentCode = value;
    QCOMPARE(codes(*db_, costtotal::chargeRows(f)), listed);
    const costtotal::Refill r = costtotal::refillTotals(*db_, f);
    QVERIFY(r.done);
    QCOMPARE(totalsTable(*db_), totals);
    QCOMPARE(r.total.toString(), total);
}

void TestOutpatientTotals::listAndTotalsCoverTheSameRows_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("cashier") << int(costtotal::Mode::Cashier);
    QTest::newRow("doctor") << int(costtotal::Mode::Doctor);
    QTest::newRow("department") << int(costtotal::Mode::Department);
}

// The whole department's totals are every charge of the range, whichever desk booked it.
void TestOutpatientTotals::wholeDepartmentTotalsEveryCharge() {
    // Expects the total to match a plain sum over the same period, written as fydate >= start and
    // < the day after the end. That keeps M2 and M5 at 23:59:59 and leaves out M6.
    costtotal::Filter f;
    f.mode = costtotal::Mode::Whole;
    f.startDay = QStringLiteral("2026-03-01");
    f.endDay = QStringLiteral("2026-03-02");
    f.loginDepartmentCode = QStringLiteral("01");
    auto all =
        db_->query(QStringLiteral("select fyprice, depa from mz_cost where fydate >= "
                                  "'2026-03-01' and fydate < '2026-03-03'"));
    Money every;
    bool otherDesk = false;
    for (int i = 0; i < all->recordCount(); ++i) {
        every += all->money(i, 0);
        otherDesk = otherDesk || all->text(i, 1) != u"01";
    }
    QVERIFY(otherDesk);  // the fixture has a charge whose depa is not the login department's
    QCOMPARE(costtotal::refillTotals(*db_, f).total, every);
}

// For each non-whole mode, the refill total must equal the fyprice sum of the rows chargeRows
// lists, so the list and mz_total agree on the filter and the day bounds. Every field is filled,
// so only the mode's own field may apply. For example, cashier 赵收 gives M3 5.50 plus M5's NULL,
// which is 5.50.
void TestOutpatientTotals::listAndTotalsCoverTheSameRows() {
    QFETCH(int, mode);
    costtotal::Filter f;
    f.mode = static_cast<costtotal::Mode>(mode);
    f.startDay = QStringLiteral("2026-03-01");
    f.endDay = QStringLiteral("2026-03-02");  // 23:59:59 on the end day belongs to the range
    f.cashier = QStringLiteral("赵收");
    f.doctorName = QStringLiteral("李");
    f.departmentName = QStringLiteral("儿科");
    f.loginDepartmentCode = QStringLiteral("01");
    // chargeRows is built twice, once for the SQL and once for its parameters, from the same
    // filter.
    auto rows = db_->query(costtotal::chargeRows(f).sql, costtotal::chargeRows(f).params);
    Money listed;
    for (int i = 0; i < rows->recordCount(); ++i) {
        listed += rows->money(i, rows->columnIndex(u"fyprice"));
    }
    QCOMPARE(costtotal::refillTotals(*db_, f).total, listed);
}

// With data_fy_mz empty, refillTotals returns done false and a zero Money, and leaves the seeded
// 上次 row as the only row in mz_total.
void TestOutpatientTotals::emptyFeeTableLeavesTotalsAlone() {
    db_->append(QStringLiteral("mz_total"), {"name", "toatl"}, {"上次", "1.00"});
    db_->execute(QStringLiteral("delete data_fy_mz"));
    costtotal::Filter f;
    f.startDay = f.endDay = QStringLiteral("2026-03-01");
    const costtotal::Refill r = costtotal::refillTotals(*db_, f);
    QVERIFY(!r.done);
    QCOMPARE(r.total, Money());
    QCOMPARE(totalsTable(*db_), QStringList{"上次=1.00"});
}

// The first refill, for 03-01, leaves three rows: 西药费 style 01, 检查费, and 西药费 style 21.
void TestOutpatientTotals::interruptedRefillKeepsPreviousTotals() {
    costtotal::Filter f;
    f.startDay = f.endDay = QStringLiteral("2026-03-01");
    costtotal::refillTotals(*db_, f);
    const QStringList before = totalsTable(*db_);
    QCOMPARE(before.size(), 3);
    // the second insert of the next refill fails half-way
    db_->execute(
        QStringLiteral("create trigger fail_refill before insert on mz_total "
                       "when new.name = '化验费' begin select raise(abort, 'disk full'); end"));
    // The next period holds M4 化验费, so the trigger aborts during that refill. The emptying of
    // mz_total and the inserts before it must be undone together for the comparison below to hold.
    f.startDay = QStringLiteral("2026-03-02");
    f.endDay = QStringLiteral("2026-03-03");
    QVERIFY_THROWS_EXCEPTION(DbError, costtotal::refillTotals(*db_, f));
    QCOMPARE(totalsTable(*db_), before);
}

// Each row names the SQL prefix whose appearance counts as the moment 取消 is pressed.
void TestOutpatientTotals::cancelledRefillKeepsPreviousTotals_data() {
    QTest::addColumn<QString>("pressedAt");
    QTest::newRow("while totalling") << "select sum(fyprice)";
    QTest::newRow("while emptying mz_total") << "delete mz_total";
    QTest::newRow("after the first new row") << "insert into mz_total";
}

// "取消" pressed at any point of a refill (long here: thousands of charges to total) stops
// it, reports the stop, and leaves mz_total as it was.
void TestOutpatientTotals::cancelledRefillKeepsPreviousTotals() {
    QFETCH(QString, pressedAt);
    costtotal::Filter f;
    f.startDay = f.endDay = QStringLiteral("2026-03-01");
    costtotal::refillTotals(*db_, f);
    const QStringList before = totalsTable(*db_);
    QCOMPARE(before.size(), 3);
    {
        // The 3000 extra charges on 03-02 spread over 40 fee names (i % 40). One Transaction wraps
        // the appends so seeding does not commit row by row.
        Transaction many(*db_);
        for (int i = 0; i < 3000; ++i) {
            db_->append(QStringLiteral("mz_cost"), {"code", "fydate", "fyname", "fyprice"},
                        {QStringLiteral("L%1").arg(i), QStringLiteral("2026-03-02 10:00:00"),
                         QStringLiteral("费%1").arg(i % 40), QStringLiteral("1.00")});
        }
        many.commit();
    }
    bool pressed = false;
    qint64 ticks = 0;
    // The hook returns false every time. It only records that a statement starting with pressedAt
    // has been seen.
    db_->setFaultHook([&](const QString& sql) {
        pressed = pressed || sql.startsWith(pressedAt);
        return false;
    });
    f.startDay = QStringLiteral("2026-03-02");
    f.endDay = QStringLiteral("2026-03-03");
    try {
        // The progress callback counts ticks and returns true until pressed is set, then false,
        // which is how the press is simulated.
        const ProgressScope followed([&](qint64) {
            ++ticks;
            return !pressed;
        });
        costtotal::refillTotals(*db_, f);
        // Reaching this line means the refill ignored the false from the progress callback.
        QFAIL("the refill ran to its end");
    } catch (const DbError& e) {
        QCOMPARE(e.fault(), DbFault::Cancelled);
        QCOMPARE(e.message(), QStringLiteral("已取消"));
    }
    // The hook is cleared, and the ProgressScope ended with the try block, so the last refill
    // below runs uninterrupted.
    db_->setFaultHook({});
    QVERIFY(ticks > 0);
    QCOMPARE(totalsTable(*db_), before);
    // The connection is fit for the next refill.
    QVERIFY(costtotal::refillTotals(*db_, f).done);
    // 42 rows: the 40 new names, 化验费 from M4, and one 西药费 style-01 row for M5 and M6, since 03-03
    // 00:00:00 is inside a range that ends on 03-03.
    QCOMPARE(totalsTable(*db_).size(), 42);
}

// On 03-01 the name 王建国 must also match M2's blank-padded " 王建国 ": 12.30 + 80.00 = 92.30.
void TestOutpatientTotals::doctorIncomeMatchesTrimmedName() {
    const auto s = doctorincome::charges(QStringLiteral("王建国"), QStringLiteral("2026-03-01"),
                                         QStringLiteral("2026-03-01"));
    auto rows = db_->query(s.sql, s.params);
    const doctorincome::Totals t = doctorincome::totalsOf(*rows);
    QCOMPARE(t.count, 2);  // " 王建国 " included
    QCOMPARE(t.total.toString(), QStringLiteral("92.30"));
    // An empty name over both days gives M1–M5. M5's NULL counts as a charge but adds nothing to
    // 131.13.
    const auto all =
        doctorincome::charges({}, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
    auto every = db_->query(all.sql, all.params);
    QCOMPARE(doctorincome::totalsOf(*every).count, 5);
    QCOMPARE(doctorincome::totalsOf(*every).total.toString(), QStringLiteral("131.13"));
}

// A period with no charges gives no summary rows, and a single rangeTotal row whose fysum is NULL,
// not zero.
void TestOutpatientTotals::doctorSummaryOverEmptyRange() {
    const auto s =
        doctorincome::summary(QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31"));
    QCOMPARE(db_->query(s.sql, s.params)->recordCount(), 0);
    const auto t =
        doctorincome::rangeTotal(QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31"));
    auto total = db_->query(t.sql, t.params);
    QVERIFY(total->isNull(u"fysum"));
}

// bz 2 heads the rows by fydepa and bz 1 by fydoctor. headingColumn names the matching column for
// the independent sums.
void TestOutpatientTotals::crossTabMatchesIndependentSums_data() {
    QTest::addColumn<QString>("bz");
    QTest::addColumn<QString>("headingColumn");
    QTest::newRow("by department") << "2"
                                   << "fydepa";
    QTest::newRow("by doctor") << "1"
                               << "fydoctor";
}

// Every cell nameK must equal a plain sum for that row's heading and the K-th name from feeNames,
// and total must equal the row's cells added up. Column 0 is named fydoctor for both bz values.
void TestOutpatientTotals::crossTabMatchesIndependentSums() {
    QFETCH(QString, bz);
    QFETCH(QString, headingColumn);
    ProcedureCall call(QStringLiteral("mz_fenlei_total"));
    call.in(QStringLiteral("@startdate"), QStringLiteral("2026-03-01"),
            QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@enddate"), QStringLiteral("2026-03-02"), QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@bz"), bz, QStringLiteral("varchar(2)"));
    auto rows = db_->call(call);
    const QStringList names = outpatientcrosstab::feeNames(*db_, QStringLiteral("2026-03-01"),
                                                           QStringLiteral("2026-03-02"));
    QCOMPARE(rows->columnName(0), QStringLiteral("fydoctor"));
    QCOMPARE(rows->columnCount(), names.size() + 2);
    QCOMPARE(rows->columnName(rows->columnCount() - 1), QStringLiteral("total"));
    for (int r = 0; r < rows->recordCount(); ++r) {
        const QString heading = rows->text(r, 0);
        Money rowTotal;
        for (int k = 1; k <= names.size(); ++k) {
            // ltrim(rtrim()) compares " 王建国 " as 王建国, in the same way as the heading. The heading
            // and the name are bound as parameters, not pasted into the SQL.
            auto independent =
                db_->query(QStringLiteral("select sum(fyprice) as s from mz_cost where "
                                          "ltrim(rtrim(%1))=:a1 and fyname=:a2 "
                                          "and fydate>='2026-03-01' and fydate<'2026-03-03'")
                               .arg(headingColumn),
                           {{":a1", heading}, {":a2", names[k - 1]}});
            const Money cell = rows->money(r, rows->columnIndex(QStringLiteral("name%1").arg(k)));
            QCOMPARE(cell, independent->money(u"s"));
            rowTotal += cell;
        }
        QCOMPARE(rows->money(r, rows->columnIndex(u"total")), rowTotal);
    }
    // blank-padded doctor names fold into one row
    if (bz == u"1") {
        QStringList headings;
        for (int r = 0; r < rows->recordCount(); ++r) {
            headings << rows->text(r, 0);
        }
        QCOMPARE(headings.count(QStringLiteral("王建国")), 1);
    }
}

// Over 03-01 alone, feeNames gives 检查费 and then 西药费, and the nameK columns must follow that order.
// Here the parameters are passed without a type argument.
void TestOutpatientTotals::crossTabColumnsFollowFeeNameOrder() {
    const QStringList names = outpatientcrosstab::feeNames(*db_, QStringLiteral("2026-03-01"),
                                                           QStringLiteral("2026-03-01"));
    QCOMPARE(names, (QStringList{"检查费", "西药费"}));  // the database's order of the names
    ProcedureCall call(QStringLiteral("mz_fenlei_total"));
    call.in(QStringLiteral("@startdate"), QStringLiteral("2026-03-01"))
        .in(QStringLiteral("@enddate"), QStringLiteral("2026-03-01"))
        .in(QStringLiteral("@bz"), QStringLiteral("2"));
    auto rows = db_->call(call);
    QCOMPARE(rows->columnNames(), (QStringList{"fydoctor", "name1", "name2", "total"}));
    // Row 0 is 内科: M2's 80.00 under 检查费 and M1's 12.30 under 西药费.
    QCOMPARE(rows->text(0, 0), QStringLiteral("内科"));
    QCOMPARE(rows->money(0, 1).toString(), QStringLiteral("80.00"));  // 检查费
    QCOMPARE(rows->money(0, 2).toString(), QStringLiteral("12.30"));  // 西药费
}

// A missing checker fails the test instead of skipping it. The statements of all three query units
// are checked in one run. The stored procedure script goes to a temporary file and is checked as a
// whole, and the checker's output is shown on failure.
void TestOutpatientTotals::tsqlBodiesParse() {
    const QString unavailable = test::checkerUnavailable();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
    QStringList texts = costtotal::queryUnit().statements() +
                        doctorincome::queryUnit().statements() +
                        outpatientcrosstab::queryUnit().statements();
    const test::TsqlCheck statements = test::checkStatements(texts);
    QVERIFY2(statements.exitCode == 0, qPrintable(statements.output));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("procedures.sql"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(storedProceduresScript().toUtf8());
    f.close();
    const test::TsqlCheck script = test::runChecker({path});
    QVERIFY2(script.exitCode == 0, qPrintable(script.output));
}

QTEST_GUILESS_MAIN(TestOutpatientTotals)
#include "tst_outpatient_totals.moc"
