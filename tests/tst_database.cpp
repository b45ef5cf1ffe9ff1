/*
 * Runs the Database wrapper against a fresh SQLite file for each test function. init creates a
 * Database, opens a uniquely named file in a temporary directory and fills the five-row mz_cost
 * table, and cleanup destroys the Database again. The tests cover how adaptTsqlForSqlite rewrites
 * T-SQL, bound parameters, money arithmetic, the ResultSet cursor and lazy fetching, transactions,
 * error messages and how errors are classified. They also cover embedded procedures, an ODBC
 * connection through a SQLite ODBC driver, and recovery from locks and broken connections,
 * simulated with OtherWorkstation and the fault hook. The busy timeout set once in initTestCase
 * holds for every test.
 */
#include "db/database.h"
#include "db/tsqladapter.h"
#include "db/workprogress.h"
#include "tests/testsupport.h"
#include "tests/workstationlockfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;
using namespace Qt::StringLiterals;
using orbista::test::OtherWorkstation;

namespace {

// A small charges table with rows on the day edges, NULLs, and texts that look like SQL.
void createFixture(Database& db) {
    // Prices are given as texts and go into a "money" column. A1 and A2 sit at the first and last
    // second of 2026-03-01. A3 has a NULL price and a NULL count. A4 falls one second before that
    // day, and its doctor holds a single quote. A5's name holds the LIKE wildcards % and _, and
    // A1's doctor is padded with blanks.
    db.execute(QStringLiteral(
        "create table mz_cost (id integer primary key autoincrement, code varchar(20), "
        "fydate datetime, fyname varchar(50), fyprice money, fydoctor varchar(20), "
        "fydepa varchar(20), fynum int)"));
    // Sums used later: price times count gives 12.30·1 + 7.70·2 + 100.00·3 + 0.01·1 = 327.71, and
    // A3 adds nothing. The 内科 prices give 12.30 + 100.00 = 112.30, because A3's NULL is skipped.
    const QList<QVariantList> rows = {
        {"A1", "2026-03-01 00:00:00", "西药费", "12.30", " 王医生 ", "内科", 1},
        {"A2", "2026-03-01 23:59:59", "检查费", "7.70", "李医生", "外科", 2},
        {"A3", "2026-03-02 00:00:00", "西药费", QVariant(), "王医生", "内科", QVariant()},
        {"A4", "2026-02-28 23:59:59", "化验费", "100.00", "O'Brien", "内科", 3},
        {"A5", "2026-03-02 12:00:00", "100%_费", "0.01", "张三", "儿科", 1},
    };
    for (const QVariantList& r : rows) {
        db.append(QStringLiteral("mz_cost"),
                  {"code", "fydate", "fyname", "fyprice", "fydoctor", "fydepa", "fynum"}, r);
    }
}

// The table name is pasted into the SQL text, so only fixed names from this file are passed. The
// count is read back through its alias c.
qint64 countOf(Database& db, const char* table) {
    return db.query(QStringLiteral("select count(*) as c from ") + QLatin1String(table))
        ->integer(u"c");
}

// Reads the code column of every row by its index. Because recordCount is called first, rows that
// were fetched lazily are read in before they are collected.
QStringList codes(ResultSet& rs) {
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        out << rs.text(i, rs.columnIndex(u"code"));
    }
    return out;
}

}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dataLinkToABadFileNamesIt_data();
    void dataLinkToABadFileNamesIt();
    void adaptsTsqlForms_data();
    void adaptsTsqlForms();
    void adapterLeavesLiteralsAlone();
    void dayRangesCoverWholeDays_data();
    void dayRangesCoverWholeDays();
    void boundValuesAreNeverSql_data();
    void boundValuesAreNeverSql();
    void sqlSumsOfMoneyAreExact();
    void sqlRoundIsHalfAwayFromZero();
    void nullsInAggregates();
    void everyRowKeepsItsValueAndKind_data();
    void everyRowKeepsItsValueAndKind();
    void cursorReportsBofAndEof();
    void emptyResultIsAtBothEnds();
    void resultStreamsAndSurvivesAnotherStatement();
    void largeResultFetchesLazily();
    void transactionRollsBackWhenLeft();
    void errorsCarryTheDatabaseText();
    void failuresAreToldInChinese();
    void damagedFileIsNamed();
    void embeddedProcedureWithOutput();
    void odbcPathThroughSqliteDriver();
    void longOdbcStatementIsCancelledAtTheServer();
    void driverErrorsAreClassified_data();
    void driverErrorsAreClassified();
    void lockedWriteIsBusyAndChangesNothing();
    void lockedReadIsBusy();
    void brokenConnectionRerunsARead();
    void brokenWriteIsReportedNotRepeated();
    void brokenConnectionThatCannotReopenIsReported();

  private:
    // Path of the current test's database. It is set in init and reused by the tests that close,
    // damage, rename or lock the file.
    QString file_;
    // Shared by every test for the lifetime of the test object. Each test's file stays in it until
    // QTemporaryDir removes the directory.
    QTemporaryDir dir_;
    // Recreated in init and released in cleanup, so no connection or open result outlives its
    // test.
    std::unique_ptr<Database> db_;
};

// What a clerk is told when the database refuses: Chinese first (what happened, and for a
// write that it was not saved, with the file named where the file is at fault), then the
// driver's own words.
void TestDatabase::failuresAreToldInChinese() {
    // Returns the DbError text, or a marker text when nothing was thrown. A missing error then
    // fails the startsWith check, and qPrintable shows what was received.
    const auto messageOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    };
    // Messages name the file by its absolute path with native separators, so the expected prefixes
    // are built the same way.
    const QString native = QDir::toNativeSeparators(QFileInfo(file_).absoluteFilePath());

    // Repeating "%a" 30000 times gives a 60000-character LIKE pattern. SQLite refuses it with
    // "pattern too complex", and that case must get the "condition too long" text.
    const QString pasted = QStringLiteral("%a").repeated(30000);
    QString told = messageOf([&] {
        db_->query(QStringLiteral("select * from mz_cost where fyname like :a1"),
                   {{":a1", pasted}});
    });
    QVERIFY2(told.startsWith(QStringLiteral("查询条件太长，请缩短输入的文字。\n数据库信息：")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("pattern too complex")), qPrintable(told));

    db_->execute(QStringLiteral("pragma query_only=1"));
    told = messageOf([&] { db_->execute(QStringLiteral("delete from mz_cost")); });
    QVERIFY2(told.startsWith(
                 QStringLiteral("数据库只能读，不能写入（%1），本次修改没有保存。").arg(native)),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("readonly database")), qPrintable(told));
    db_->execute(QStringLiteral("pragma query_only=0"));
    QCOMPARE(countOf(*db_, "mz_cost"), 5);

    // No room left: the file may not grow by another page.
    const qint64 pages = db_->query(QStringLiteral("pragma page_count"))->integer(0, 0);
    db_->query(QStringLiteral("pragma max_page_count=%1").arg(pages));
    told = messageOf([&] {
        Transaction t(*db_);
        for (int i = 0; i < 1000; ++i) {
            db_->append(QStringLiteral("mz_cost"), {"code", "fyname"},
                        {QStringLiteral("F%1").arg(i), QString(200, u'费')});
        }
        t.commit();
    });
    QVERIFY2(told.startsWith(
                 QStringLiteral("数据库所在的磁盘已满（%1），本次修改没有保存。").arg(native)),
             qPrintable(told));
    QCOMPARE(countOf(*db_, "mz_cost"), 5);  // rolled back whole

    // An unknown table matches none of the specific cases, so it gets the general statement-error
    // text followed by the driver's words.
    told = messageOf([&] { db_->query(QStringLiteral("select * from no_such_table")); });
    QVERIFY2(told.startsWith(QStringLiteral("数据库执行语句出错。\n数据库信息：")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("no_such_table")), qPrintable(told));
}

// A damaged database file is named when a read meets the damage.
void TestDatabase::damagedFileIsNamed() {
    // 400 rows of 100 characters make the file long enough for the overwrite below to land inside
    // table data. It writes 16384 bytes starting at byte offset 12288.
    for (int i = 0; i < 400; ++i) {
        db_->append(QStringLiteral("mz_cost"), {"code", "fyname"},
                    {QStringLiteral("D%1").arg(i), QString(100, u'药')});
    }
    // The file is closed first, so the connection does not work from pages it read before the
    // damage.
    db_->close();
    {
        QFile f(file_);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(4096 * 3));
        f.write(QByteArray(4096 * 4, '\x5a'));
    }
    // recordCount makes every row be read, which walks into the damaged pages. A plain open is not
    // checked for the message here.
    db_->openSqlite(file_);
    QString told;
    try {
        db_->query(QStringLiteral("select * from mz_cost"))->recordCount();
    } catch (const DbError& e) {
        told = e.message();
    }
    QVERIFY2(
        told.startsWith(QStringLiteral("数据库文件已损坏或不是数据库文件（%1）")
                            .arg(QDir::toNativeSeparators(QFileInfo(file_).absoluteFilePath()))),
        qPrintable(told));
}

// Runs once before all test functions. The timeout applies to every Database opened afterwards,
// including the lock tests.
void TestDatabase::initTestCase() {
    // A lock held elsewhere is reported after this long instead of the working five seconds.
    Database::setSqliteBusyTimeout(200);
}

void TestDatabase::init() {
    db_ = std::make_unique<Database>();
    // The millisecond number is appended after ".db". Each call of init, including each data row
    // of a data-driven test, normally gets a new file.
    file_ = dir_.filePath(QStringLiteral("t%1.db").arg(QTest::currentTestFunction())) +
            QString::number(QDateTime::currentMSecsSinceEpoch());
    // Opened through the shared test helper, then filled with the fixture, so every test starts
    // with the same five rows.
    test::openDatabase(*db_, file_);
    createFixture(*db_);
}

// Destroying the Database closes its connection before the next init opens another file.
void TestDatabase::cleanup() {
    db_.reset();
}

void TestDatabase::adaptsTsqlForms_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("sqlite");
    // Each row pairs T-SQL with the exact SQLite text expected, compared as strings. Blanks and
    // case in the output therefore matter, as the "convert with blanks" row shows. Styles 20 and
    // 120 become a prefix of the stored date text of the given length. Style 112 also drops the
    // dashes.
    QTest::newRow("convert varchar 20") << "convert(varchar(10),fydate,20)>=:a1"
                                        << "substr(fydate,1,10)>=:a1";
    QTest::newRow("convert char 20 qualified") << "convert(char(10),a.fydate,20)"
                                               << "substr(a.fydate,1,10)";
    QTest::newRow("convert char 120 time") << "convert(char(19),fydate,120)<=:a2"
                                           << "substr(fydate,1,19)<=:a2";
    QTest::newRow("convert with blanks") << "CONVERT ( char ( 10 ) , outdate , 120 )"
                                         << "substr(outdate,1,10)";
    QTest::newRow("convert 112") << "convert(char(8),fydate,112)"
                                 << "substr(replace(substr(fydate,1,10),'-',''),1,8)";
    QTest::newRow("convert int") << "convert(int,num)"
                                 << "cast(num as integer)";
    QTest::newRow("isnull") << "sum(isnull(fyprice,0)*isnull(fynum,0))"
                            << "sum(ifnull(fyprice,0)*ifnull(fynum,0))";
    QTest::newRow("nested") << "round(sum(isnull(fyprice,0)),2)"
                            << "round(sum(ifnull(fyprice,0)),2)";
    QTest::newRow("trim") << "ltrim(rtrim(fydoctor))='x'"
                          << "ltrim(rtrim(fydoctor))='x'";
    QTest::newRow("delete without from") << "delete mz_total"
                                         << "delete from mz_total";
    QTest::newRow("delete from stays") << "delete from mz_total"
                                       << "delete from mz_total";
    QTest::newRow("len substring") << "len(substring(name,1,2))"
                                   << "length(substr(name,1,2))";
    // right(code,3) becomes a substr from the end, using a negative start.
    QTest::newRow("left right") << "left(code,2)+right(code,3)"
                                << "substr(code,1,2)+substr(code,-(3))";
    QTest::newRow("year") << "year(fydate)"
                          << "cast(strftime('%Y',fydate) as integer)";
    QTest::newRow("top") << "select top 5 * from t order by x"
                         << "select * from t order by x limit 5";
    QTest::newRow("nolock and dbo") << "select * from dbo.mz_cost with (nolock) where 1=1"
                                    << "select * from mz_cost where 1=1";
    QTest::newRow("national literal") << "name=N'王'"
                                      << "name='王'";
    QTest::newRow("getdate") << "getdate()"
                             << "datetime('now','localtime')";
    // A + between texts becomes SQLite's || operator, and N'' prefixes are dropped. The next row
    // shows that a + between a column and a number stays as it is.
    QTest::newRow("texts joined") << "'共' + cast(n as varchar(10)) + N'项'"
                                  << "'共' || cast(n as varchar(10)) || '项'";
    QTest::newRow("numbers added") << "a.k + 1"
                                   << "a.k + 1";
}

void TestDatabase::adaptsTsqlForms() {
    QFETCH(QString, tsql);
    QFETCH(QString, sqlite);
    // A free function that works on text alone. No database is involved in these rows.
    QCOMPARE(adaptTsqlForSqlite(tsql), sqlite);
}

void TestDatabase::adapterLeavesLiteralsAlone() {
    // Every rewrite trigger here sits inside a quoted literal or after a -- comment, and the
    // literal includes a doubled quote. The text must come back unchanged.
    const QString sql = QStringLiteral(
        "select 'isnull(x,1) delete t convert(char(10),d,20)' as a, 'it''s :a1' as b -- delete "
        "x\n");
    QCOMPARE(adaptTsqlForSqlite(sql), sql);
}

// With varchar(10) style 20, only the date part is compared, so a "to" of 2026-03-01 still takes
// A2 at 23:59:59. With char(19) style 120, full timestamps are compared, inclusive at both ends,
// which takes A4 at 23:59:59 and A1 at 00:00:00.
void TestDatabase::dayRangesCoverWholeDays_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    const QString varchar20 = QStringLiteral(
        "select code from mz_cost where convert(varchar(10),fydate,20)>=:a1 and "
        "convert(varchar(10),fydate,20)<=:a2 order by code");
    const QString char120 = QStringLiteral(
        "select code from mz_cost where convert(char(19),fydate,120)>=:a1 and "
        "convert(char(19),fydate,120)<=:a2 order by code");
    QTest::newRow("same day keeps 00:00:00 and 23:59:59")
        << varchar20 << "2026-03-01"
        << "2026-03-01" << QStringList{"A1", "A2"};
    QTest::newRow("two days") << varchar20 << "2026-03-01"
                              << "2026-03-02" << QStringList{"A1", "A2", "A3", "A5"};
    QTest::newRow("inverted finds nothing") << varchar20 << "2026-03-02"
                                            << "2026-03-01" << QStringList{};
    QTest::newRow("exact times") << char120 << "2026-02-28 23:59:59"
                                 << "2026-03-01 00:00:00" << QStringList{"A1", "A4"};
}

void TestDatabase::dayRangesCoverWholeDays() {
    QFETCH(QString, sql);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    // The two day bounds are bound as :a1 and :a2, which appear in every row's SQL.
    auto rs = db_->query(sql, {{":a1", from}, {":a2", to}});
    QCOMPARE(codes(*rs), expected);
}

void TestDatabase::boundValuesAreNeverSql_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("matches");
    // The values are compared with = against fydoctor. O'Brien matches A4 and 李医生 matches A2. The
    // injection text, a lone % or _, and 4000 characters of 王 match nothing, because none of them
    // equals a stored doctor.
    QTest::newRow("quote") << "O'Brien" << 1;
    QTest::newRow("injection") << "x' or '1'='1" << 0;
    QTest::newRow("percent is literal") << "%" << 0;
    QTest::newRow("underscore is literal") << "_" << 0;
    QTest::newRow("chinese") << "李医生" << 1;
    QTest::newRow("4000 characters") << QString(4000, u'王') << 0;
}

void TestDatabase::boundValuesAreNeverSql() {
    QFETCH(QString, value);
    QFETCH(int, matches);
    auto rs =
        db_->query(QStringLiteral("select code from mz_cost where fydoctor=:a1"), {{":a1", value}});
    QCOMPARE(rs->recordCount(), matches);
    // the same value stored and read back unchanged
    db_->execute(QStringLiteral("update mz_cost set fyname=:a1 where code='A1'"), {{":a1", value}});
    auto back = db_->query(QStringLiteral("select fyname from mz_cost where code='A1'"));
    QCOMPARE(back->text(u"fyname"), value);
    QCOMPARE(db_->query(QStringLiteral("select count(*) as n from mz_cost"))->integer(u"n"), 5);
}

void TestDatabase::sqlSumsOfMoneyAreExact() {
    // 100000 cents inserted in one transaction. Both sum and total must read back as exactly
    // 1000.0000 when read through money() to four places.
    db_->execute(QStringLiteral("create table cents (v money)"));
    {
        Transaction t(*db_);
        for (int i = 0; i < 100000; ++i) {
            db_->execute(QStringLiteral("insert into cents (v) values (:a1)"), {{":a1", "0.01"}});
        }
        t.commit();
    }
    auto rs = db_->query(QStringLiteral("select sum(v) as s, total(v) as t from cents"));
    QCOMPARE(rs->money(u"s").toString(4), QStringLiteral("1000.0000"));
    QCOMPARE(rs->money(u"t").toString(4), QStringLiteral("1000.0000"));
    // In binary floating point this sum is off; the stored terms are exact cents.
    auto tenths = db_->query(
        QStringLiteral("select sum(isnull(fyprice,0)*isnull(fynum,0)) as s from mz_cost"));
    // 12.30 + 15.40 + 300.00 + 0.01 = 327.71. A3's NULLs become 0 through isnull, which the
    // adapter turns into ifnull.
    QCOMPARE(tenths->money(u"s").toString(), QStringLiteral("327.71"));
    // A sum of whole numbers is a count, and reads as one.
    auto lines = db_->query(
        QStringLiteral("select sum(case when fynum > 0 then 1 else 0 end) as n from mz_cost"));
    // A3's NULL count fails "> 0", so four rows add 1 each. The result must read as "4", with no
    // decimal part.
    QCOMPARE(lines->text(u"n"), QStringLiteral("4"));
}

void TestDatabase::sqlRoundIsHalfAwayFromZero() {
    // Halves are rounded away from zero in both directions: 2.675 gives 2.68, and -2.675 gives
    // -2.68. 0.05 to one place gives 0.1. Rounding the whole number 7 still reads as the integer
    // 7.
    auto rs = db_->query(QStringLiteral(
        "select round(2.675,2) as a, round(-2.675,2) as b, round(0.05,1) as c, round(7,2) as d"));
    QCOMPARE(rs->money(u"a").toString(), QStringLiteral("2.68"));
    QCOMPARE(rs->money(u"b").toString(), QStringLiteral("-2.68"));
    QCOMPARE(rs->money(u"c").toString(1), QStringLiteral("0.1"));
    QCOMPARE(rs->integer(u"d"), 7);
}

void TestDatabase::nullsInAggregates() {
    // A3's only price is NULL, so sum() over it is NULL rather than 0. Through isnull the sum
    // becomes 0, which must equal a default Money.
    auto rs = db_->query(QStringLiteral(
        "select sum(fyprice) as s, sum(isnull(fyprice,0)) as s0 from mz_cost where code='A3'"));
    QVERIFY(rs->isNull(u"s"));
    QVERIFY(!rs->moneyOrNull(u"s").has_value());
    QCOMPARE(rs->money(u"s0"), Money());
}

// Whichever driver reads them, the rows give the values and kinds SQLite holds. (SQLite's ODBC
// driver types a computed column by its first row: a whole first amount once cut every later
// one to a whole number.)
void TestDatabase::everyRowKeepsItsValueAndKind_data() {
    QTest::addColumn<QString>("sql");
    // Per row "text|kind" (kind as ResultSet::Kind), or the text alone where only it is sure.
    QTest::addColumn<QStringList>("expected");
    // Kinds are written as the integer values of ResultSet::Kind, so each row collapses into one
    // "text|kind" string and a whole case compares in one QCOMPARE.
    const QString integer = QString::number(int(ResultSet::Kind::Integer));
    const QString real = QString::number(int(ResultSet::Kind::Real));
    const QString text = QString::number(int(ResultSet::Kind::Text));
    const QString null = QString::number(int(ResultSet::Kind::Null));
    // Ordered descending, the first product is A4's 100·3 = 300, a whole number. The later
    // products 15.4, 12.3 and 0.01 must keep their fractions and their Real kind.
    QTest::newRow("a product whose first row is whole")
        << QStringLiteral(
               "select fyprice*fynum as v from mz_cost where fynum is not null "
               "order by fyprice*fynum desc")
        << QStringList{u"300|"_s + integer, u"15.4|"_s + real, u"12.3|"_s + real,
                       u"0.01|"_s + real};
    QTest::newRow("a case whose first row is whole")
        << QStringLiteral(
               "select case when code='A4' then 100 else fyprice end as v from "
               "mz_cost where code in ('A4','A1') order by code desc")
        << QStringList{u"100|"_s + integer, u"12.3|"_s + real};
    // A3's NULL product comes first and must read as an empty Null. For A2's 15.4 only the text is
    // checked.
    QTest::newRow("a first row without a value")
        << QStringLiteral(
               "select fyprice*fynum as v from mz_cost where code in ('A3','A2') "
               "order by code desc")
        << QStringList{u"|"_s + null, u"15.4"_s};  // through ODBC a text: the driver cannot tell
    QTest::newRow("amounts of a money column")
        << QStringLiteral(
               "select fyprice as v from mz_cost where code in ('A4','A1') "
               "order by code desc")
        << QStringList{u"100|"_s + integer, u"12.3|"_s + real};
    // '01' must stay the text "01" and not turn into the number 1.
    QTest::newRow("texts that read as numbers stay texts")
        << QStringLiteral(
               "select case when code='A1' then '01' else fydepa end as v from "
               "mz_cost where code in ('A1','A2') order by code")
        << QStringList{u"01|"_s + text, u"外科|"_s + text};
}

void TestDatabase::everyRowKeepsItsValueAndKind() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    auto rs = db_->query(sql);
    QStringList rows;
    for (int i = 0; i < rs->recordCount(); ++i) {
        // The kind is appended only where the expected entry has a '|'. Rows past the end of the
        // list get an empty expected entry from value(), so they are compared without a kind and
        // make the lists differ in length.
        const bool withKind = expected.value(i).contains(u'|');
        rows << rs->text(i, 0) +
                    (withKind ? u"|"_s + QString::number(int(rs->kind(i, 0))) : QString());
    }
    QCOMPARE(rows, expected);
}

void TestDatabase::cursorReportsBofAndEof() {
    // Codes A1 to A5 in order. The cursor starts on the first row with bof set.
    auto rs = db_->query(QStringLiteral("select code from mz_cost order by code"));
    QVERIFY(rs->bof());
    QVERIFY(!rs->eof());
    QCOMPARE(rs->text(u"code"), QStringLiteral("A1"));
    rs->prior();  // right after opening: stays, still at the beginning
    QVERIFY(rs->bof());
    QCOMPARE(rs->text(u"code"), QStringLiteral("A1"));
    rs->next();
    QVERIFY(!rs->bof());
    QCOMPARE(rs->text(u"code"), QStringLiteral("A2"));
    rs->last();
    QCOMPARE(rs->text(u"code"), QStringLiteral("A5"));
    // From the first row, four steps of next reach A5, the last row, which is not yet eof.
    rs->first();
    for (int i = 0; i < 4; ++i) {
        rs->next();
    }
    QVERIFY(!rs->eof());
    rs->next();  // past the last row: eof, the row stays the last
    QVERIFY(rs->eof());
    QCOMPARE(rs->text(u"code"), QStringLiteral("A5"));
    rs->prior();
    QVERIFY(!rs->eof());
    QCOMPARE(rs->text(u"code"), QStringLiteral("A4"));
}

void TestDatabase::emptyResultIsAtBothEnds() {
    // An empty result is at both ends at once, and next cannot move it. Column names still come
    // from the statement.
    auto rs = db_->query(QStringLiteral("select code from mz_cost where 1=0"));
    QVERIFY(rs->bof());
    QVERIFY(rs->eof());
    QCOMPARE(rs->recordCount(), 0);
    QVERIFY(rs->isEmpty());
    rs->next();
    QVERIFY(rs->eof());
    QCOMPARE(rs->columnNames(), QStringList{"code"});
}

void TestDatabase::resultStreamsAndSurvivesAnotherStatement() {
    db_->execute(QStringLiteral("create table big (n int)"));
    {
        Transaction t(*db_);
        // 3000 rows are enough for the query below to come back with only part of them fetched.
        for (int i = 0; i < 3000; ++i) {
            db_->execute(QStringLiteral("insert into big values (:a1)"), {{":a1", i}});
        }
        t.commit();
    }
    auto rs = db_->query(QStringLiteral("select n from big order by n"));
    QVERIFY(rs->fetchedCount() < 3000);
    // "delete big" is adapted to "delete from big" and runs while rs has fetched only part of its
    // rows. Every row must still come through rs afterwards, while a fresh count sees the table
    // empty.
    db_->execute(QStringLiteral("delete big where n >= 0"));
    QCOMPARE(rs->recordCount(), 3000);  // pulled in before the delete ran
    QCOMPARE(rs->integer(2999, 0), 2999);
    QCOMPARE(db_->query(QStringLiteral("select count(*) as c from big"))->integer(u"c"), 0);
}

void TestDatabase::largeResultFetchesLazily() {
    // A recursive CTE yields x = 1 to 200000. At most 1000 rows are fetched when the query
    // returns.
    auto rs = db_->query(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x<200000) "
        "select x, 'fee' as name from c"));
    QVERIFY(rs->canFetchMore());
    QVERIFY(rs->fetchedCount() <= 1000);
    // Row indexes start at 0, so row 150000 holds x = 150001. Moving there fetches on demand, and
    // recordCount then reaches all 200000.
    rs->moveTo(150000);
    QCOMPARE(rs->integer(u"x"), 150001);
    QCOMPARE(rs->recordCount(), 200000);
}

void TestDatabase::transactionRollsBackWhenLeft() {
    // The Transaction is left by a thrown DbError without commit, so the delete of all rows is
    // undone.
    try {
        Transaction t(*db_);
        db_->execute(QStringLiteral("delete mz_cost"));
        throw DbError(QStringLiteral("simulated failure"));
    } catch (const DbError&) {
    }
    QCOMPARE(db_->query(QStringLiteral("select count(*) as c from mz_cost"))->integer(u"c"), 5);
    {
        // A committed transaction keeps its delete, so one row is gone.
        Transaction t(*db_);
        db_->execute(QStringLiteral("delete mz_cost where code='A1'"));
        t.commit();
    }
    QCOMPARE(db_->query(QStringLiteral("select count(*) as c from mz_cost"))->integer(u"c"), 4);
}

void TestDatabase::errorsCarryTheDatabaseText() {
    try {
        // The driver's text names the unknown column, and the message must carry it.
        db_->query(QStringLiteral("select nosuchcolumn from mz_cost"));
        QFAIL("no error");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(u"nosuchcolumn"), qPrintable(e.message()));
    }
    // the connection stays usable
    QCOMPARE(db_->query(QStringLiteral("select count(*) as c from mz_cost"))->integer(u"c"), 5);
}

void TestDatabase::embeddedProcedureWithOutput() {
    // registerProcedure is static, so the procedure stays registered after this test. It is
    // registered in lower case and called as TEST_TOTAL, and the call is still found. The body
    // reads "depa" without the @ and writes "@price" with it. The expected 112.30 shows that both
    // spellings reach the declared parameters.
    Database::registerProcedure(QStringLiteral("test_total"), [](Database& db,
                                                                 ProcedureCall& call) {
        auto sum =
            db.query(QStringLiteral("select sum(fyprice) as s from mz_cost where fydepa=:a1"),
                     {{":a1", call.value(u"depa")}});
        call.setValue(u"@price", sum->money(u"s").toString(4));
        return db.query(QStringLiteral("select code from mz_cost where fydepa=:a1 order by code"),
                        {{":a1", call.value(u"@depa")}});
    });
    ProcedureCall call(QStringLiteral("TEST_TOTAL"));
    call.in(QStringLiteral("@depa"), QStringLiteral("内科"), QStringLiteral("varchar(20)"))
        .inOut(QStringLiteral("@price"), QStringLiteral("0"), QStringLiteral("money"));
    // The rows returned by the body become the call's result: the 内科 codes A1, A3 and A4.
    auto rows = db_->call(call);
    QCOMPARE(codes(*rows), (QStringList{"A1", "A3", "A4"}));
    // The price written by the body must be readable as "price". fromVariant returns a value that
    // is used through ->.
    QCOMPARE(Money::fromVariant(call.value(u"price"))->toString(), QStringLiteral("112.30"));

    ProcedureCall missing(QStringLiteral("no_such_proc"));
    // A name that was never registered throws instead of returning an empty result.
    QVERIFY_THROWS_EXCEPTION(DbError, db_->call(missing));
}

void TestDatabase::odbcPathThroughSqliteDriver() {
    const QString file = dir_.filePath(QStringLiteral("odbc.db"));
    {
        // The fixture is written with the SQLite driver. The scope closes that connection before
        // the ODBC driver opens the same file.
        Database lite;
        lite.openSqlite(file);
        createFixture(lite);
    }
    Database odbc;
    try {
        odbc.openOdbc(QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file));
    } catch (const DbError& e) {
        QFAIL(qPrintable(QStringLiteral("SQLite3 ODBC driver (libsqliteodbc) not usable: ") +
                         e.message()));
    }
    // The convert form is adapted here as well. The 内科 rows on or after 2026-03-01 are A1 and A3,
    // while A4 falls on the day before.
    auto rs = odbc.query(QStringLiteral("select code, fyprice from mz_cost where fydepa=:a1 and "
                                        "convert(char(10),fydate,20)>=:a2 order by code"),
                         {{":a1", QStringLiteral("内科")}, {":a2", QStringLiteral("2026-03-01")}});
    QCOMPARE(rs->recordCount(), 2);  // counted by us: ODBC cannot tell the size
    QCOMPARE(rs->text(u"code"), QStringLiteral("A1"));
    QCOMPARE(rs->money(u"fyprice").toString(), QStringLiteral("12.30"));
    rs->next();
    QVERIFY(rs->isNull(u"fyprice"));
    // procedure-style call: the embedded body runs over the ODBC connection
    Database::registerProcedure(
        QStringLiteral("odbc_count"), [](Database& db, ProcedureCall& call) {
            auto n = db.query(
                QStringLiteral("select count(*) as n from mz_cost where fydoctor like :a1"),
                {{":a1", call.value(u"name")}});
            call.setValue(u"n", QVariant::fromValue<qlonglong>(n->integer(u"n")));
            return std::unique_ptr<ResultSet>();
        });
    ProcedureCall call(QStringLiteral("odbc_count"));
    call.in(QStringLiteral("@name"), QStringLiteral("%医生%"))
        .inOut(QStringLiteral("@n"), 0, QStringLiteral("int"));
    auto none = odbc.call(call);
    QCOMPARE(none->columnCount(), 0);
    QCOMPARE(call.value(u"n").toInt(), 3);
}

// One statement that keeps the server busy for a long time: the long-work tick keeps being
// asked while it runs, and a stop reaches the server, which gives up the statement.
void TestDatabase::longOdbcStatementIsCancelledAtTheServer() {
    // The recursive count up to 2000000000 keeps the driver busy long enough that only
    // cancellation can end it within the checks below.
    const QString file = dir_.filePath(QStringLiteral("odbc-long.db"));
    {
        Database lite;
        lite.openSqlite(file);
        createFixture(lite);
    }
    Database odbc;
    odbc.openOdbc(QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file));
    const QString endless = QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x<2000000000) "
        "select count(*) as n from c");
    QElapsedTimer clock;
    clock.start();
    int asked = 0;
    {
        // The callback is in force for this scope. It counts every tick, ignores the number passed
        // in, and returns false once 300 ms have passed. The statement must then fail as Cancelled
        // with the short Chinese text.
        ProgressScope scope([&](qint64) {
            ++asked;
            return clock.elapsed() < 300;
        });
        try {
            odbc.query(endless)->recordCount();
            QFAIL("the statement ran to its end");
        } catch (const DbError& e) {
            QCOMPARE(e.fault(), DbFault::Cancelled);
            QCOMPARE(e.message(), QStringLiteral("已取消"));
        }
    }
    // Cancelling must end the statement well before it would finish, and the callback must have
    // been called many times while it ran.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(asked > 10, qPrintable(QString::number(asked)));  // not frozen meanwhile
    // The connection goes on serving.
    QCOMPARE(odbc.query(QStringLiteral("select count(*) as n from mz_cost"))->integer(u"n"), 5);
}

// A data link naming a SQLite file that is missing, or is not a database, is refused with a
// message naming the file; nothing is created; the next access tries again.
void TestDatabase::dataLinkToABadFileNamesIt_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("数据库文件不存在：");
    QTest::newRow("not a database")
        << QByteArray("this is a spreadsheet, not a database\n").repeated(200)
        << QStringLiteral("file is not a database");
}

void TestDatabase::dataLinkToABadFileNamesIt() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Data Source in the link is the relative name hospital.db, and the expected message must
    // contain the full path inside dir.
    const QString file = dir.filePath(QStringLiteral("hospital.db"));
    if (!content.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QFile udl(dir.filePath(QStringLiteral("orbista.udl")));
    QVERIFY(udl.open(QIODevice::WriteOnly));
    udl.write("[oledb]\nProvider=SQLite;Data Source=hospital.db\n");
    udl.close();

    // Each case must fail with its own text and the file's path. The Database must be left closed,
    // and a missing file must not be created.
    Database db;
    try {
        db.openFromUdl(udl.fileName());
        QFAIL("opened");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY2(e.message().contains(file), qPrintable(e.message()));
    }
    QVERIFY(!db.isOpen());
    QCOMPARE(QFile::exists(file), !content.isEmpty());  // nothing created

    // Once a real database is there, the next access opens it.
    QFile::remove(file);
    {
        Database maker;
        maker.openSqlite(file);
        maker.execute(QStringLiteral("create table t (x int)"));
    }
    db.openFromUdl(udl.fileName());
    QVERIFY(db.isOpen());
}

void TestDatabase::driverErrorsAreClassified_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("fault");
    // Faults are compared as integers because the data columns carry int.
    const int other = int(DbFault::Other);
    const int busy = int(DbFault::Busy);
    const int lost = int(DbFault::ConnectionLost);
    QTest::newRow("sqlite locked") << "QSQLITE"
                                   << "database is locked"
                                   << "5" << true << busy;
    QTest::newRow("sqlite table locked") << "QSQLITE"
                                         << "database table is locked"
                                         << "6" << true << busy;
    QTest::newRow("sqlite busy recovery") << "QSQLITE"
                                          << "busy"
                                          << "261" << true << busy;
    QTest::newRow("sqlite syntax") << "QSQLITE"
                                   << "near \"selec\": syntax error"
                                   << "1" << true << other;
    // A SQLite error with no text and no code, on a connection reported as not open, counts as a
    // lost connection.
    QTest::newRow("sqlite closed under us") << "QSQLITE"
                                            << ""
                                            << "" << false << lost;
    QTest::newRow("mssql lock timeout")
        << "QODBC"
        << "[FreeTDS][SQL Server]Lock request time out period exceeded."
        << "1222" << true << busy;
    QTest::newRow("mssql deadlock") << "QODBC"
                                    << "Transaction was deadlocked"
                                    << "40001" << true << busy;
    QTest::newRow("mssql query timeout") << "QODBC"
                                         << "Query timeout expired"
                                         << "HYT00" << true << busy;
    QTest::newRow("mssql link failure")
        << "QODBC"
        << "[unixODBC][FreeTDS][SQL Server]Communication link failure"
        << "08S01" << true << lost;
    QTest::newRow("mssql write failed") << "QODBC"
                                        << "[FreeTDS][SQL Server]Write to the server failed"
                                        << "20006" << true << lost;
    // A server error number that happens to end in SQLite's busy code is not a lock.
    QTest::newRow("mssql datetime overflow")
        << "QODBC"
        << "Adding a value to a 'datetime' column caused an overflow."
        << "517" << true << other;
}

void TestDatabase::driverErrorsAreClassified() {
    QFETCH(QString, driver);
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(bool, open);
    QFETCH(int, fault);
    // Only the database text, the error type and the native code are filled in. The classification
    // depends on those, on the open flag, and on whether the driver is SQLite.
    const QSqlError error(QString(), text, QSqlError::StatementError, code);
    QCOMPARE(int(classifyDbError(error, open, driver == u"QSQLITE")), fault);
}

void TestDatabase::lockedWriteIsBusyAndChangesNothing() {
    // The other workstation holds a "begin immediate" lock on the same file. This write waits out
    // the 200 ms timeout from initTestCase and then fails as Busy.
    OtherWorkstation other(file_, "begin immediate");
    try {
        Transaction t(*db_);
        db_->execute(QStringLiteral("delete mz_cost where code='A1'"));
        t.commit();
        QFAIL("written through another workstation's lock");
    } catch (const DbError& e) {
        QCOMPARE(e.fault(), DbFault::Busy);
        QVERIFY2(e.message().startsWith(QStringLiteral("数据库正忙：另一工作站正在处理数据")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("请稍后再试")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("database is locked")),
                 qPrintable(e.message()));
    }
    QCOMPARE(countOf(*db_, "mz_cost"), 5);  // reads go on while the other one writes
}

void TestDatabase::lockedReadIsBusy() {
    {
        // "begin exclusive" blocks reads too. The lock ends with the scope, before the checks
        // below run.
        OtherWorkstation other(file_, "begin exclusive");
        try {
            db_->query(QStringLiteral("select * from mz_cost"));
            QFAIL("read through an exclusive lock");
        } catch (const DbError& e) {
            QCOMPARE(e.fault(), DbFault::Busy);
            QVERIFY2(e.message().contains(QStringLiteral("database is locked")),
                     qPrintable(e.message()));
        }
    }
    // The lock gone, the same connection reads and writes again.
    QCOMPARE(countOf(*db_, "mz_cost"), 5);
    // execute returns the number of rows changed: one, for A1.
    QCOMPARE(db_->execute(QStringLiteral("delete mz_cost where code='A1'")), 1);
}

void TestDatabase::brokenConnectionRerunsARead() {
    QStringList sent;
    // The hook sees each statement's SQL. Returning true makes that statement find the connection
    // broken, and here that happens only to the first statement.
    db_->setFaultHook([&sent](const QString& sql) {
        sent << sql;
        return sent.size() == 1;  // the first statement finds the connection broken
    });
    auto rs = db_->query(QStringLiteral("select code from mz_cost order by code"));
    QCOMPARE(codes(*rs), QStringList({"A1", "A2", "A3", "A4", "A5"}));
    QCOMPARE(sent.size(), 2);  // once broken, once more on the connection opened again
    QVERIFY(db_->isOpen());
}

void TestDatabase::brokenWriteIsReportedNotRepeated() {
    QStringList sent;
    // Every insert finds the connection broken. The delete that ran before it was on that same
    // connection, so it is lost with it.
    db_->setFaultHook([&sent](const QString& sql) {
        sent << sql;
        return sql.startsWith(u"insert");
    });
    try {
        Transaction t(*db_);
        db_->execute(QStringLiteral("delete mz_cost"));
        db_->append(QStringLiteral("mz_cost"), {"code"}, {"B1"});
        t.commit();
        QFAIL("a broken write was reported as done");
    } catch (const DbError& e) {
        QCOMPARE(e.fault(), DbFault::ConnectionLost);
        QVERIFY2(e.message().startsWith(QStringLiteral("与数据库的连接已断开，本次修改没有保存")),
                 qPrintable(e.message()));
    }
    // The insert that broke must be sent once and never again.
    QCOMPARE(sent.filter(QStringLiteral("insert")).size(), 1);  // never sent again
    db_->setFaultHook({});
    // The next access opens the connection again; the delete went with the broken one.
    QCOMPARE(countOf(*db_, "mz_cost"), 5);
    QVERIFY(db_->isOpen());

    // A write outside a transaction is not repeated either.
    sent.clear();
    // The first statement, a delete outside any transaction, breaks. It must throw after being
    // sent once and change nothing.
    db_->setFaultHook([&sent](const QString& sql) {
        sent << sql;
        return sent.size() == 1;
    });
    QVERIFY_THROWS_EXCEPTION(DbError, db_->execute(QStringLiteral("delete mz_cost")));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(countOf(*db_, "mz_cost"), 5);
}

void TestDatabase::brokenConnectionThatCannotReopenIsReported() {
    // The file is gone when the connection breaks: opening again must not create it.
    db_->setFaultHook([this](const QString&) {
        QFile::rename(file_, file_ + QStringLiteral(".away"));
        return true;
    });
    try {
        db_->query(QStringLiteral("select * from mz_cost"));
        QFAIL("read without a database");
    } catch (const DbError& e) {
        QCOMPARE(e.fault(), DbFault::ConnectionLost);
        QVERIFY2(e.message().startsWith(QStringLiteral("与数据库的连接已断开，重新连接没有成功")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("数据库文件不存在：") + file_),
                 qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(file_));
    // Back in place, the next access opens it again.
    db_->setFaultHook({});
    // With the hook cleared and the file back in place, the next access reopens it and finds all
    // five rows.
    QVERIFY(QFile::rename(file_ + QStringLiteral(".away"), file_));
    QCOMPARE(countOf(*db_, "mz_cost"), 5);
}

// Supplies main, which runs every private slot without a GUI application. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
