/*
 * Produces a cross-tab of inpatient fees over settlement days: one row per department or per
 * doctor, one summed column per fee category, and a total. On the server it is a stored procedure
 * whose body builds the column list dynamically. embedded() builds the same statement in C++ from
 * the categories query. Both number the categories from 1 in name order as name1, name2 and so on,
 * and the embedded path also puts each category name into its column caption.
 */
#include "unit_zybm_total_sql.h"

#include "database.h"
#include "dayrange.h"
#include "storedprocedures.h"

namespace orbista::inpatientcrosstab {

namespace {

// The server body: the categories of the period numbered in name order (the order of the
// screen's own category list, both sorting with the database's collation), then one summed
// column per category. Categories travel as quoted literals inside the dynamic statement.
QString tsqlOf(const QString& name, const QString& key) {
    // %1 is the procedure name and %2 the grouping column. IDENTITY numbers the sorted categories
    // from 1. A quote in a category name is doubled inside the literal, and a NULL category is
    // tested with "is null", because "=" never matches NULL. The days reach the dynamic statement
    // through sp_executesql parameters, not as spliced text.
    return QStringLiteral(R"(CREATE PROCEDURE %1
    @startdate varchar(10),
    @enddate varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    CREATE TABLE #types (k int IDENTITY(1,1) PRIMARY KEY, fybigtype varchar(30));
    INSERT INTO #types (fybigtype)
        SELECT DISTINCT fybigtype FROM zy_cost
        WHERE convert(char(10),jzdate,20)>=@startdate AND convert(char(10),jzdate,20)<=@enddate
        ORDER BY fybigtype;

    DECLARE @columns nvarchar(max);
    SET @columns = N'';
    DECLARE @k int;
    DECLARE @type varchar(30);
    DECLARE types_cursor CURSOR LOCAL FAST_FORWARD FOR SELECT k, fybigtype FROM #types ORDER BY k;
    OPEN types_cursor;
    FETCH NEXT FROM types_cursor INTO @k, @type;
    WHILE @@FETCH_STATUS = 0
    BEGIN
        SET @columns = @columns + N', sum(case when fybigtype '
            + CASE WHEN @type IS NULL THEN N'is null'
                   ELSE N'= N''' + replace(@type, '''', '''''') + N'''' END
            + N' then isnull(fyprice,0)*isnull(fynum,0) else 0 end) as name'
            + cast(@k as nvarchar(10));
        FETCH NEXT FROM types_cursor INTO @k, @type;
    END
    CLOSE types_cursor;
    DEALLOCATE types_cursor;

    DECLARE @sql nvarchar(max);
    SET @sql = N'select %2' + @columns
        + N', sum(isnull(fyprice,0)*isnull(fynum,0)) as total from zy_cost'
        + N' where convert(char(10),jzdate,20)>=@s and convert(char(10),jzdate,20)<=@e'
        + N' group by %2 order by %2';
    EXEC sp_executesql @sql, N'@s varchar(10), @e varchar(10)', @s = @startdate, @e = @enddate;
END)")
        .arg(name, key);
}

QString keyOf(By by) {
    // Any value other than Department groups by doctor.
    return by == By::Department ? QStringLiteral("fydepa") : QStringLiteral("fydoctor");
}

QString procedureOf(By by) {
    return by == By::Department ? QStringLiteral("zy_depa_price")
                                : QStringLiteral("zy_fydoctor_price");
}

// The same computation on SQLite, the categories bound as parameters.
std::unique_ptr<ResultSet> embedded(By by, Database& db, ProcedureCall& call) {
    const QString start = call.value(u"startdate").toString();
    const QString end = call.value(u"enddate").toString();
    const QStringList types = categories(db, start, end);
    const QString key = keyOf(by);
    QString columns;
    Statement sql = dayRange(QStringLiteral("jzdate"), start, end,
                             DayForm::char20().named(QStringLiteral(":s"), QStringLiteral(":e")));
    // k runs from 1 so that name1 is the first category in sort order, matching the server's
    // IDENTITY numbering.
    for (int k = 1; k <= types.size(); ++k) {
        // A NULL category gets no parameter, so parameter numbers can skip. For example,
        // categories [NULL, A] give name1 tested with "is null" and :n2 bound to A, with no :n1.
        if (types[k - 1].isNull()) {
            columns += QStringLiteral(
                           ", sum(case when fybigtype is null then "
                           "isnull(fyprice,0)*isnull(fynum,0) else 0 end) as name%1")
                           .arg(k);
        } else {
            columns += QStringLiteral(
                           ", sum(case when fybigtype = :n%1 then "
                           "isnull(fyprice,0)*isnull(fynum,0) else 0 end) as name%1")
                           .arg(k);
            sql.params.append({QStringLiteral(":n%1").arg(k), types[k - 1]});
        }
    }
    // The day-range statement built above already holds the condition and its :s/:e parameters.
    // Only its text is wrapped here, so those parameters stay in place.
    sql.sql = QStringLiteral(
                  "select %1%2, sum(isnull(fyprice,0)*isnull(fynum,0)) as total "
                  "from zy_cost where ")
                  .arg(key, columns) +
              sql.sql + QStringLiteral(" group by %1 order by %1").arg(key);
    // The names travel with the rows, so whoever prints them does not ask for them again.
    auto rows = db.query(sql);
    // Each nameK column gets its category as caption, and the NULL category gets a null caption.
    for (int k = 1; k <= types.size(); ++k) {
        rows->setColumnCaption(rows->columnIndex(QStringLiteral("name%1").arg(k)), types[k - 1]);
    }
    return rows;
}

}  // namespace

std::unique_ptr<ResultSet> callProcedure(Database& db, By by, const QString& startDay,
                                         const QString& endDay) {
    ProcedureCall call(procedureOf(by));
    // The parameter names match the ones the procedure declares, @startdate and @enddate.
    dayParameters(call, QStringLiteral("@startdate"), startDay, QStringLiteral("@enddate"), endDay);
    return db.call(call);
}

Statement categoriesStatement(const QString& startDay, const QString& endDay) {
    // Each distinct category with a fee in the period gives one row, NULL included, sorted the
    // same way as the procedure's #types.
    return QStringLiteral("select distinct fybigtype from zy_cost where  ") +
           dayRange(QStringLiteral("jzdate"), startDay, endDay,
                    DayForm::char20().inParentheses().named(QStringLiteral(":startdate"),
                                                            QStringLiteral(":enddate"))) +
           QStringLiteral(" order by fybigtype");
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

QueryUnit queryUnit() {
    QList<StoredProcedure> procedures;
    // Both groupings register a procedure whose body and embedded fallback use the same name and
    // key, so the two forms agree.
    for (By by : {By::Department, By::Doctor}) {
        procedures.append(
            {procedureOf(by), tsqlOf(procedureOf(by), keyOf(by)),
             [by](Database& db, ProcedureCall& call) { return embedded(by, db, call); }});
    }
    return {QStringLiteral("unit_zybm_total"),
            [] { return QStringList{categoriesStatement({}, {}).sql}; }, procedures,
            categoriesStatement};
}

}  // namespace orbista::inpatientcrosstab
