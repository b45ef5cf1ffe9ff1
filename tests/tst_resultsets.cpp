// How result sets keep what the database hands over: every kind of cell reads back as it
// came, however it is stored, and rows read straight from SQLite are exactly the rows Qt's
// driver reads for every statement the client holds.
#include "admin/clientprocedures.h"
#include "bench/monthvalues.h"
#include "db/database.h"
#include "db/queryunit.h"
#include "demodata/demogenerator.h"
#include "tests/testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace orbista;

namespace {

// One column's cells written into SQLite (as they would be stored) and read back.
std::unique_ptr<ResultSet> readColumn(Database& db, const QString& declaredType,
                                      const QVariantList& values) {
    // Drops and recreates the table on each call, so the result holds only this call's values. The
    // declared type goes straight into the column definition and sets how SQLite stores what it is
    // given.
    db.execute(QStringLiteral("drop table if exists cells"));
    db.execute(
        QStringLiteral("create table cells (n integer primary key, v %1)").arg(declaredType));
    // One insert per value, with its index as n, bound through named parameters rather than
    // spliced into the statement text.
    for (int i = 0; i < values.size(); ++i) {
        db.execute(QStringLiteral("insert into cells (n, v) values (:a1, :a2)"),
                   {{QStringLiteral(":a1"), i}, {QStringLiteral(":a2"), values[i]}});
    }
    // Ordering by n returns the cells in the order they were given.
    return db.query(QStringLiteral("select v from cells order by n"));
}

// The same statement through Qt's SQLite driver on the same file, for comparison: what
// SQLite itself holds, whichever driver `db` reads through.
std::unique_ptr<ResultSet> throughDriver(Database& db, const Statement& s) {
    const QString name = QStringLiteral("through-qt-sqlite");
    std::unique_ptr<ResultSet> rows;
    {
        // The inner scope ends every copy of the connection and the query before removeDatabase,
        // which Qt expects once nothing uses the connection any more.
        QSqlDatabase lite = db.handle();
        // When db already reads through QSQLITE its own connection is reused; otherwise a second
        // connection under this name opens the same SQLite file.
        if (lite.driverName() != u"QSQLITE") {
            lite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            lite.setDatabaseName(db.sqliteFile());
            if (!lite.open()) {
                throw DbError(lite.lastError().text());
            }
        }
        QSqlQuery query(lite);
        query.setForwardOnly(true);
        if (!query.prepare(db.adapt(s.sql))) {
            throw DbError(query.lastError().text());
        }
        // Parameters are bound in the order given, so a name bound twice keeps its later value,
        // which parametersBindAsTheDriverBindsThem checks against the direct read.
        for (const Param& p : s.params) {
            query.bindValue(p.name, p.value);
        }
        if (!query.exec()) {
            throw DbError(query.lastError().text());
        }
        rows = ResultSet::readAll(query);
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Pairs a cell's kind number with its text, so two cells differ here if either part differs, such
// as an integer 5 against the text 5.
QString describe(ResultSet& rs, int row, int column) {
    return QStringLiteral("%1:%2")
        .arg(static_cast<int>(rs.kind(row, column)))
        .arg(rs.text(row, column));
}

}  // namespace

// init gives every slot a fresh, empty database; readColumn then builds the cells table each slot
// needs.
class TestResultSets : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cellsReadBackAsStored_data();
    void cellsReadBackAsStored();
    void aColumnMixingKindsKeepsEach();
    void parametersBindAsTheDriverBindsThem();
    void repeatedAndDistinctTextsStayApart();
    void longAndUnusualTexts();
    void pricesStayExact();
    void directReadsMatchTheDriver();

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

void TestResultSets::init() {
    db_ = test::freshDatabase(dir_);
}

// Each row names a declared column type, the values written, the texts read back in order, and the
// one kind every cell must read as.
void TestResultSets::cellsReadBackAsStored_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("kind");  // of every cell
    // The largest qint64 and 2^40 sit among small integers, so values past 32 bits must survive
    // next to ones that fit.
    const auto big = std::numeric_limits<qint64>::max();
    QTest::newRow("small then large integers")
        << "integer" << QVariantList{1, -7, big, qint64{1} << 40, 3}
        << QStringList{"1", "-7", QString::number(big), QString::number(qint64{1} << 40), "3"}
        << int(ResultSet::Kind::Integer);
    // Texts in a datetime column read as DateTime, including a leap day and days in 1900 and 2099.
    QTest::newRow("day and time texts")
        << "datetime"
        << QVariantList{"2026-03-01 08:00:00", "2024-02-29 23:59:59", "1900-01-01 00:00:00",
                        "2099-12-31 12:30:45", "2000-01-01 00:00:00"}
        << QStringList{"2026-03-01 08:00:00", "2024-02-29 23:59:59", "1900-01-01 00:00:00",
                       "2099-12-31 12:30:45", "2000-01-01 00:00:00"}
        << int(ResultSet::Kind::DateTime);
    // Not a real day or time: kept as the text it is, never moved to another day.
    QTest::newRow("impossible days stay texts")
        << "varchar(30)"
        << QVariantList{"2026-02-30 10:00:00", "2025-02-29 10:00:00", "2026-13-01 10:00:00",
                        "2026-04-31 10:00:00", "2026-03-01 24:00:00"}
        << QStringList{"2026-02-30 10:00:00", "2025-02-29 10:00:00", "2026-13-01 10:00:00",
                       "2026-04-31 10:00:00", "2026-03-01 24:00:00"}
        << int(ResultSet::Kind::Text);
    // Covers the empty text, one character, Chinese texts of two and five characters, and a text
    // with a quote and characters that LIKE patterns treat as wildcards.
    QTest::newRow("texts of every length")
        << "varchar(50)" << QVariantList{"", "A", "内科", "门诊西药房", "O'Neil 10%_[x]"}
        << QStringList{"", "A", "内科", "门诊西药房", "O'Neil 10%_[x]"}
        << int(ResultSet::Kind::Text);
}

void TestResultSets::cellsReadBackAsStored() {
    QFETCH(QString, type);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, texts);
    QFETCH(int, kind);
    auto rs = readColumn(*db_, type, values);
    QCOMPARE(rs->recordCount(), texts.size());
    QStringList read;
    for (int row = 0; row < rs->recordCount(); ++row) {
        read << rs->text(row, 0);
        QCOMPARE(int(rs->kind(row, 0)), kind);
    }
    QCOMPARE(read, texts);
    if (kind == int(ResultSet::Kind::DateTime)) {
        // dateTime takes no row, so first sets it to row 0, whose 2026-03-01 08:00:00 must come
        // back as that date and time.
        rs->first();
        QCOMPARE(rs->dateTime(u"v"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    }
}

void TestResultSets::aColumnMixingKindsKeepsEach() {
    if (test::throughOdbc()) {
        QSKIP(
            "an ODBC driver hands a column over as one type, its declared one; only SQLite's "
            "own reads carry each value's kind (SQL Server's columns have one type anyway)");
    }
    // NULLs before the first value, between values, and kinds changing from row to row.
    auto rs = readColumn(*db_, QStringLiteral("numeric"),
                         {QVariant(), QVariant(), 5, QStringLiteral("备注"), QVariant(), 2.5,
                          QStringLiteral("2026-03-01 08:00:00"), qint64{1} << 50});
    // Eight values written give eight rows, NULLs counted.
    QCOMPARE(rs->recordCount(), 8);
    QStringList kinds;
    for (int row = 0; row < 8; ++row) {
        kinds << describe(*rs, row, 0);
    }
    const auto k = [](ResultSet::Kind kind, const QString& text) {
        return QStringLiteral("%1:%2").arg(static_cast<int>(kind)).arg(text);
    };
    QCOMPARE(kinds, (QStringList{k(ResultSet::Kind::Null, ""), k(ResultSet::Kind::Null, ""),
                                 k(ResultSet::Kind::Integer, "5"), k(ResultSet::Kind::Text, "备注"),
                                 k(ResultSet::Kind::Null, ""), k(ResultSet::Kind::Real, "2.5"),
                                 k(ResultSet::Kind::DateTime, "2026-03-01 08:00:00"),
                                 k(ResultSet::Kind::Integer, QString::number(qint64{1} << 50))}));
    // A NULL cell reads as an invalid QVariant, and the REAL in row 5 as the double 2.5.
    QVERIFY(!rs->value(0, 0).isValid());
    QCOMPARE(rs->value(5, 0).toDouble(), 2.5);
}

void TestResultSets::parametersBindAsTheDriverBindsThem() {
    // Unbound names are NULL, the last value given to a name counts, a name the text does not
    // use is ignored, a null text is NULL and an empty one is not.
    const Statement s{QStringLiteral("select :a1 is null as unbound, :a2 as twice, :a2 || :a3 as "
                                     "again, :a4 is null as nulltext, :a5 is null as empty"),
                      {{QStringLiteral(":a2"), QStringLiteral("first")},
                       {QStringLiteral(":a2"), QStringLiteral("内科")},
                       {QStringLiteral(":a3"), 7},
                       {QStringLiteral(":unused"), 1},
                       {QStringLiteral(":a4"), QString()},
                       {QStringLiteral(":a5"), QStringLiteral("")}}};
    // The same statement is read directly and through Qt's driver. The named results are checked
    // on the direct read, then every column's kind and text is compared with the driver's.
    auto direct = db_->query(s);
    auto driver = throughDriver(*db_, s);
    QCOMPARE(direct->integer(u"unbound"), 1);
    QCOMPARE(direct->text(u"twice"), QStringLiteral("内科"));
    QCOMPARE(direct->text(u"again"), QStringLiteral("内科7"));
    QCOMPARE(direct->integer(u"nulltext"), 1);
    QCOMPARE(direct->integer(u"empty"), 0);
    for (int column = 0; column < driver->columnCount(); ++column) {
        QCOMPARE(describe(*direct, 0, column), describe(*driver, 0, column));
    }
}

void TestResultSets::repeatedAndDistinctTextsStayApart() {
    // Enough distinct texts to fill what the store remembers, each repeated out of order, and
    // texts that differ only in their last character or length.
    QVariantList values;
    QStringList expected;
    // 70000 values: each multiple of 3 gives one of 97 doctor texts, 医生0 to 医生96, repeating out of
    // order since 3 and 97 share no factor. Every other index gives its own MZ text.
    for (int i = 0; i < 70000; ++i) {
        const QString text =
            i % 3 == 0 ? QStringLiteral("医生%1").arg(i % 97) : QStringLiteral("MZ%1").arg(i);
        values << text;
        expected << text;
    }
    // The tail repeats 内科 and MZ1, already written for index 1, and adds 内科1 and 内, which differ
    // from 内科 only in the last character or in length.
    for (const QString& text :
         {QStringLiteral("内科"), QStringLiteral("内科1"), QStringLiteral("内"),
          QStringLiteral("内科"), QStringLiteral("MZ1")}) {
        values << text;
        expected << text;
    }
    // The inserts and the read run inside one transaction, so the 70000 inserts are not each
    // committed on their own.
    db_->begin();
    auto rs = readColumn(*db_, QStringLiteral("varchar(20)"), values);
    db_->commit();
    QCOMPARE(rs->columnTexts(0), expected);
}

void TestResultSets::longAndUnusualTexts() {
    // A 40003-character text, a character outside the Basic Multilingual Plane held as a surrogate
    // pair, a byte order mark inside a text, and a newline and a tab; the long text appears twice.
    const QString longText = QString(40000, u'字') + QStringLiteral("end");
    const QString emoji = QStringLiteral("药\U0001F48A片");
    auto rs =
        readColumn(*db_, QStringLiteral("text"),
                   {longText, emoji, QStringLiteral("x") + QChar(0xFEFF) + QStringLiteral("y"),
                    longText, QStringLiteral("a\nb\tc")});
    QCOMPARE(
        rs->columnTexts(0),
        (QStringList{longText, emoji, QStringLiteral("x") + QChar(0xFEFF) + QStringLiteral("y"),
                     longText, QStringLiteral("a\nb\tc")}));
    // Bytes that are not UTF-8 read as Qt reads them, without breaking the cells around them.
    // SQLite's ODBC driver leaves them out on its way to UTF-16 before the client sees them.
    if (test::throughOdbc()) {
        return;
    }
    // Rows 10 and 11 join the cells table readColumn left behind. The first is cast from the same
    // bytes as the QByteArray it is compared with, and only rows from 10 on are read.
    db_->execute(QStringLiteral("insert into cells (n, v) values (10, cast(x'41ff42' as text))"));
    db_->execute(QStringLiteral("insert into cells (n, v) values (11, 'after')"));
    auto odd = db_->query(QStringLiteral("select v from cells where n >= 10 order by n"));
    // QString::fromUtf8 gives what Qt makes of the invalid byte, and the following row must still
    // read as after.
    QCOMPARE(odd->columnTexts(0), (QStringList{QString::fromUtf8(QByteArray("A\xff"
                                                                            "B")),
                                               QStringLiteral("after")}));
}

void TestResultSets::pricesStayExact() {
    // REAL cells: whole ten-thousandths, others, and the edges of what fits in a small cell;
    // each reads back as the very double Qt's SQLite driver reads.
    const QList<double> prices = {12.5, 0.1 + 0.2, -3.3335, 214748.3647,  214748.3648, 1e300,
                                  -0.0, 0.0001,    45.67,   -214748.3648, 1.0 / 3.0};
    QVariantList values;
    for (double p : prices) {
        values << p;
    }
    // A float column; the same cells are then read through Qt's driver to compare each row double
    // for double.
    auto rs = readColumn(*db_, QStringLiteral("float"), values);
    auto driver = throughDriver(*db_, {QStringLiteral("select v from cells order by n"), {}});
    QCOMPARE(rs->recordCount(), prices.size());
    for (int row = 0; row < prices.size(); ++row) {
        const double back = rs->value(row, 0).toDouble();
        const double expected = driver->value(row, 0).toDouble();
        if (test::throughOdbc()) {
            // SQLite's ODBC driver carries a REAL as its 15 significant digits.
            QCOMPARE(QString::number(back, 'g', 15), QString::number(expected, 'g', 15));
        } else {
            // memcmp compares the bits, so -0.0 must come back as -0.0; QCOMPARE on doubles allows
            // a tolerance and counts -0.0 equal to 0.0.
            QVERIFY2(std::memcmp(&back, &expected, sizeof back) == 0, qPrintable(rs->text(row, 0)));
        }
        QCOMPARE(rs->text(row, 0), driver->text(row, 0));
        QCOMPARE(rs->money(row, 0), driver->money(row, 0));
    }
    // Row 1 holds 0.1 + 0.2 and must read back as that sum, not as 0.3.
    QCOMPARE(rs->value(1, 0).toDouble(), 0.1 + 0.2);
    // With four places, 12.5 in row 0 prints as 12.5000 and -3.3335 in row 2 keeps all four; 45.67
    // in row 8 prints as 45.67 with no argument.
    QCOMPARE(rs->money(0, 0).toString(4), QStringLiteral("12.5000"));
    QCOMPARE(rs->money(2, 0).toString(4), QStringLiteral("-3.3335"));
    QCOMPARE(rs->money(8, 0).toString(), QStringLiteral("45.67"));
}

void TestResultSets::directReadsMatchTheDriver() {
    // Five days of demo data ending 2026-03-05, from seed 3, are generated into a temporary
    // directory and opened as its orbista.db. The client procedures are registered before any
    // statement runs.
    QTemporaryDir demoDir;
    demo::DemoOptions options;
    options.directory = test::freshDir(demoDir);
    options.days = 5;
    options.seed = 3;
    options.end = QDate(2026, 3, 5);
    demo::generateDemo(options);
    Database demo;
    demo.openSqlite(options.directory + QStringLiteral("/orbista.db"));
    admin::registerClientProcedures();

    int compared = 0;
    qint64 rows = 0;
    // Every read-only statement of every query unit that has statements is run for 2026-03-01 to
    // 2026-03-05, both directly and through Qt's driver.
    for (const QueryUnit& unit : queryUnits()) {
        if (!unit.statements) {
            continue;
        }
        for (const QString& sql : unit.statements()) {
            if (!bench::onlyReads(sql)) {
                continue;
            }
            const Statement s = bench::forMonth(sql, QDate(2026, 3, 1), QDate(2026, 3, 5));
            std::unique_ptr<ResultSet> direct;
            std::unique_ptr<ResultSet> driver;
            try {
                // The driver reads first: a statement it rejects is skipped, while a direct read
                // that fails on a statement the driver accepts fails the test.
                driver = throughDriver(demo, s);
            } catch (const DbError&) {
                continue;  // a text needing values the month cannot give (none so far)
            }
            const QString where = unit.name + QStringLiteral(": ") + sql;
            try {
                direct = demo.query(s);
            } catch (const DbError& e) {
                QFAIL(qPrintable(where + QStringLiteral("\n") + e.message()));
            }
            // Column names, row counts and then every cell's kind and text must agree; the first
            // differing cell fails with its unit, statement, row and column.
            QCOMPARE(direct->columnNames(), driver->columnNames());
            QVERIFY2(direct->recordCount() == driver->recordCount(), qPrintable(where));
            for (int row = 0; row < driver->recordCount(); ++row) {
                for (int column = 0; column < driver->columnCount(); ++column) {
                    if (describe(*direct, row, column) != describe(*driver, row, column)) {
                        QFAIL(qPrintable(QStringLiteral("%1\nrow %2 %3: %4 against %5")
                                             .arg(where)
                                             .arg(row)
                                             .arg(driver->columnName(column),
                                                  describe(*direct, row, column),
                                                  describe(*driver, row, column))));
                    }
                }
            }
            ++compared;
            rows += driver->recordCount();
        }
    }
    // More than 100 statements and 10000 rows must have been compared, so the match cannot pass by
    // skipping nearly everything.
    QVERIFY2(compared > 100, qPrintable(QString::number(compared)));
    QVERIFY2(rows > 10000, qPrintable(QString::number(rows)));
}

QTEST_GUILESS_MAIN(TestResultSets)
#include "tst_resultsets.moc"
