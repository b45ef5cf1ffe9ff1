/*
 * Holds the SQL of the settled-income cross table: one procedure template filled per By, the call
 * to it, the category list, a cell's fee lines and the month totals, all selecting fee lines by
 * their settlement day jzdate. The procedure returns one row per key and category with k numbering
 * the category, and crossTabOfNumberedRows, registered with it, turns those rows into columns.
 * categoriesStatement sorts by fybigtype as the procedure's dense_rank does, so the i-th category
 * of categories() is column k = i.
 */
#include "inpatient/inpatientcrosstab_sql.h"

#include "db/chartdata.h"
#include "db/crosstab.h"
#include "db/database.h"
#include "db/dayrange.h"
#include "db/drill.h"
#include "db/storedprocedures.h"

namespace orbista::inpatientcrosstab {

namespace {

// One row per heading and category, the category numbered in name order: the order of the
// screen's own category list, both sorting with the database's collation. The client turns
// the rows into the cross table's columns (crosstab.h).
QString tsqlOf(const QString& name, const QString& key) {
    // %1 becomes the procedure name and %2 the key column. dense_rank over the whole result gives
    // a category the same k in every key's rows: with categories A and B, a department having only
    // B still gets k = 2 for it.
    return QStringLiteral(R"(CREATE PROCEDURE %1
    @startdate varchar(10),
    @enddate varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT %2, dense_rank() OVER (ORDER BY fybigtype) AS k, fybigtype AS name,
           sum(isnull(fyprice,0)*isnull(fynum,0)) AS amount
    FROM zy_cost
    WHERE convert(char(10),jzdate,20)>=@startdate AND convert(char(10),jzdate,20)<=@enddate
    GROUP BY %2, fybigtype
    ORDER BY %2, k;
END)")
        .arg(name, key);
}

// keyOf and procedureOf must pair the same way: Department with fydepa and zy_depa_price, Doctor
// with fydoctor and zy_fydoctor_price.
QString keyOf(By by) {
    return by == By::Department ? QStringLiteral("fydepa") : QStringLiteral("fydoctor");
}

QString procedureOf(By by) {
    return by == By::Department ? QStringLiteral("zy_depa_price")
                                : QStringLiteral("zy_fydoctor_price");
}

}  // namespace

std::unique_ptr<ResultSet> callProcedure(Database& db, By by, const QString& startDay,
                                         const QString& endDay) {
    ProcedureCall call(procedureOf(by));
    dayParameters(call, QStringLiteral("@startdate"), startDay, QStringLiteral("@enddate"), endDay);
    return db.call(call);
}

Statement categoriesStatement(const QString& startDay, const QString& endDay) {
    return QStringLiteral("select distinct fybigtype from zy_cost where  ") +
           dayRange(QStringLiteral("jzdate"), startDay, endDay,
                    DayForm::char20().inParentheses().named(QStringLiteral(":startdate"),
                                                            QStringLiteral(":enddate"))) +
           QStringLiteral(" order by fybigtype");
}

// The key column is tested under :g1 and the group's "name" against fybigtype under :g2.
Statement cellLines(By by, const QString& startDay, const QString& endDay,
                    const QVariantMap& group) {
    Statement s =
        QStringLiteral(
            "select *,isnull(fyprice,0)*isnull(fynum,0) as amount "
            "from zy_cost where ") +
        dayRange(QStringLiteral("jzdate"), startDay, endDay, DayForm::char20().inParentheses()) +
        sameGroup(group, keyOf(by), keyOf(by), QStringLiteral(":g1")) +
        sameGroup(group, QStringLiteral("name"), QStringLiteral("fybigtype"),
                  QStringLiteral(":g2"));
    return s;
}

QStringList categories(Database& db, const QString& startDay, const QString& endDay) {
    auto rs = db.query(categoriesStatement(startDay, endDay));
    QStringList types;
    const int n = rs->recordCount();
    for (int row = 0; row < n; ++row) {
        // A NULL category stays a null QString, apart from an empty one.
        types << (rs->isNull(row, 0) ? QString() : QStringLiteral("") + rs->text(row, 0));
    }
    return types;
}

// Sums every key and category together, by settlement month, from the span's first day to its
// last.
Statement monthTotals(const QString& endDay) {
    const TwelveMonths span = TwelveMonths::ending(endDay);
    const QString month = monthOf(QStringLiteral("jzdate"));
    return QStringLiteral("select ") + month +
           QStringLiteral(
               " as month,sum(isnull(fyprice,0)*isnull(fynum,0)) as amount from zy_cost where ") +
           dayRange(QStringLiteral("jzdate"), span.firstDay, span.lastDay,
                    DayForm::char20().inParentheses()) +
           QStringLiteral(" group by ") + month + QStringLiteral(" order by month");
}

QueryUnit queryUnit() {
    QList<StoredProcedure> procedures;
    // Both procedures come from the one template, each with its own name and key.
    for (By by : {By::Department, By::Doctor}) {
        procedures.append(sharedProcedure(procedureOf(by), tsqlOf(procedureOf(by), keyOf(by)),
                                          crossTabOfNumberedRows));
    }
    return {QStringLiteral("unit_zybm_total"),
            [] {
                return QStringList{categoriesStatement({}, {}).sql, monthTotals({}).sql};
            },
            procedures, categoriesStatement};
}

}  // namespace orbista::inpatientcrosstab
