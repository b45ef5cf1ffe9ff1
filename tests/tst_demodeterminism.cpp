// The demo generator's output depends on the seed and the span only.

#include "db/database.h"
#include "db/schema.h"
#include "demodata/demogenerator.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orbista;

namespace {

// What two runs are compared on: rows per table and the money totals of the fee ledgers.
struct Fingerprint {
    // Row counts are kept in the order schema::tables() lists the tables, so positions line up
    // between two runs and with the reference-table prefix the second test cuts off.
    QList<qint64> rows;
    Money charges;
    Money wardFees;
    QByteArray bytes;
};

// Both tests fix the span (three days ending on one date), so the seed is the only input that
// differs between two calls.
Fingerprint generate(const QTemporaryDir& dir, std::uint64_t seed) {
    demo::DemoOptions options;
    options.directory = dir.path();
    options.days = 3;
    options.seed = seed;
    options.end = QDate(2023, 11, 30);
    demo::generateDemo(options);

    Fingerprint print;
    const QString path = dir.filePath(QStringLiteral("orbista.db"));
    {
        Database db;
        db.openSqlite(path);
        for (const schema::TableDef& table : schema::tables()) {
            print.rows.append(
                db.query(QStringLiteral("select count(*) as n from %1").arg(table.name))
                    ->integer(u"n"));
        }
        print.charges =
            db.query(QStringLiteral("select sum(fyprice) as s from mz_cost"))->money(u"s");
        print.wardFees =
            db.query(QStringLiteral("select sum(fyprice*fynum) as s from zy_cost"))->money(u"s");
    }
    QFile file(path);
    // If the file fails to open, bytes stays empty, and the first test's isEmpty check fails on
    // that.
    if (file.open(QIODevice::ReadOnly)) {
        print.bytes = file.readAll();
    }
    return print;
}

}  // namespace

class DemoDeterminismTest : public QObject {
    Q_OBJECT

  private slots:
    void sameSeedGivesTheSameDatabase();
    void anotherSeedGivesOtherData();
};

void DemoDeterminismTest::sameSeedGivesTheSameDatabase() {
    QTemporaryDir first;
    QTemporaryDir second;
    const Fingerprint a = generate(first, 1);
    const Fingerprint b = generate(second, 1);
    QCOMPARE(a.rows, b.rows);
    QCOMPARE(a.charges, b.charges);
    QCOMPARE(a.wardFees, b.wardFees);
    // These lower bounds stop two empty or near-empty generations from passing as equal.
    QVERIFY(a.charges > Money::fromYuan(100000));
    QVERIFY(a.wardFees > Money::fromYuan(10000));
    QVERIFY(!a.bytes.isEmpty());
    // Byte equality is stricter than the sums and counts: it also catches differences in row order
    // or in columns that are never summed.
    QVERIFY2(a.bytes == b.bytes, "the two database files differ");
}

void DemoDeterminismTest::anotherSeedGivesOtherData() {
    QTemporaryDir first;
    QTemporaryDir second;
    const Fingerprint a = generate(first, 1);
    const Fingerprint b = generate(second, 2);
    // The reference tables are the same for every seed; the records are not.
    qsizetype reference = 0;
    // The reference tables are the leading ones whose names start with data_; counting stops at
    // the first table without the prefix.
    while (schema::tables()[reference].name.startsWith(QLatin1String("data_"))) {
        ++reference;
    }
    // At least ten of them, so the prefix comparison below checks something.
    QVERIFY(reference >= 10);
    QCOMPARE(a.rows.mid(0, reference), b.rows.mid(0, reference));
    // Past the shared reference counts, the row counts of some table must differ.
    QVERIFY(a.rows != b.rows);
    QVERIFY(a.charges != b.charges);
    QVERIFY(a.wardFees != b.wardFees);
}

QTEST_GUILESS_MAIN(DemoDeterminismTest)
#include "tst_demodeterminism.moc"
