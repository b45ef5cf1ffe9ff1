/*
 * Builds and runs the SQL behind the outpatient dispensing list. outpatientLines and
 * prescriptionSearch assemble a select on mz_ypout_x from the period, the pharmacy and one mode's
 * condition; the amount comes separately from the stored procedure mz_ypout_query through
 * dispensedTotal, which matches every box whatever the mode. listed joins the two: it runs the
 * lines, adds the per-line amount, and calls the procedure only when some line came back. The
 * parameter names :a1 to :a4 differ from one another, so the pieces can be concatenated into one
 * statement.
 */
#include "pharmacy/outpatientdispensing_sql.h"

#include "db/database.h"
#include "pharmacy/pharmacyprocedures_sql.h"

#include <QDate>

namespace orbista::dispensing {

namespace {

// The day after `day`: the period ends before it, so the last day counts to its last instant
// and the list covers the very lines the procedure totals.
QString dayAfter(const QString& day) {
    // Example: "2026-03-31" becomes "2026-04-01".
    return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

// The mode's condition; typed prefixes are bound with their wildcards escaped.
Statement modeLine(Mode mode, const Searched& boxes) {
    const auto prefix = [](const char* column, const QString& typed) {
        return Statement{QStringLiteral(" and ") + QLatin1String(column) +
                             QStringLiteral(" like :a1 escape '\\'"),
                         {{QStringLiteral(":a1"), likePrefix(typed)}}};
    };
    switch (mode) {
        case Mode::Clerk:
            return prefix("outman", boxes.clerk);
        case Mode::Department:
            // Department is the one box compared whole rather than as a prefix.
            return {QStringLiteral(" and (fydepa=:a1) "),
                    {{QStringLiteral(":a1"), boxes.department}}};
        case Mode::Doctor:
            return prefix("fydoctor", boxes.doctor);
        case Mode::Prescription:
            return prefix("fycode", boxes.prescription);
        case Mode::Drug:
            return {QStringLiteral(" and (fyname like :a1 escape '\\')"),
                    {{QStringLiteral(":a1"), likePrefix(boxes.drugName)}}};
        // None and All add no condition: the statement stays empty and every line of the period
        // and pharmacy is kept.
        case Mode::None:
        case Mode::All:
            break;
    }
    return {};
}

// The text ends at "where ", so the next piece must begin with a condition, not with " and".
// convert style 20 gives "yyyy-mm-dd hh:mi:ss", and char(10) keeps only the date part.
const QString kLines = QStringLiteral(
    "select *,convert(char(10),fydate,20) as fy_date from "
    "mz_ypout_x where ");

// Example: start "2026-03-01" and end "2026-03-31" bind :a2 = "2026-03-01" and :a3 = "2026-04-01".
// The piece has no leading "and", so it can follow "where" directly.
Statement period(const QString& startDay, const QString& endDay) {
    return {QStringLiteral(" fydate>=:a2 and fydate<:a3"),
            {{QStringLiteral(":a2"), startDay}, {QStringLiteral(":a3"), dayAfter(endDay)}}};
}

ProcedureCall totalCall(const Filter& f) {
    // Each box goes as a prefix pattern (the body escapes with "\"), so an empty box matches
    // every line.
    ProcedureCall call(QStringLiteral("mz_ypout_query"));
    // The dates go to the procedure as given, without the day-after shift the list applies; @price
    // goes in as 0 and is read back once the call has run.
    call.in(QStringLiteral("@flag"), QStringLiteral("1"), QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@depa"), f.pharmacy, QStringLiteral("varchar(2)"))
        .in(QStringLiteral("@startdate"), f.startDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@enddate"), f.endDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@outman"), likePrefix(f.boxes.clerk), QStringLiteral("varchar(20)"))
        .in(QStringLiteral("@fydepa"), likePrefix(f.boxes.department),
            QStringLiteral("varchar(20)"))
        .in(QStringLiteral("@fydoctor"), likePrefix(f.boxes.doctor), QStringLiteral("varchar(20)"))
        .in(QStringLiteral("@fycode"), likePrefix(f.boxes.prescription),
            QStringLiteral("varchar(20)"))
        .in(QStringLiteral("@fyname"), likePrefix(f.boxes.drugName), QStringLiteral("varchar(50)"))
        .inOut(QStringLiteral("@price"), 0, QStringLiteral("decimal(19,4)"));
    return call;
}

// The lines with their amounts, and the amount of the boxes' lines when there are any.
Listed listed(Database& db, Statement lines, const Filter& f) {
    // The total starts as a default Money and stays so unless there are lines.
    Listed l{db.query(lines), {}};
    // The column name fytotal is the one the printed list's total column reads.
    l.lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    // With no lines the procedure is not called, and the total stays zero.
    if (!l.lines->isEmpty()) {
        l.total = dispensedTotal(db, f);
    }
    return l;
}

const FilterTable<Filter>& outpatientFilterTable() {
    // The table is built once, on first use; its only fields are the period, written into startDay
    // and endDay.
    static const FilterTable<Filter> table(periodFields(&Filter::startDay, &Filter::endDay));
    return table;
}

StoredProcedure shipped() {
    // The procedure's definition is looked up by name in the pharmacy procedure list and handed to
    // the query unit.
    return procedureNamed(pharmacyprocedures::procedures(), QStringLiteral("mz_ypout_query"));
}

}  // namespace

QString outpatientPharmacyCode(const QString& item) {
    // Exact match only: "门诊药房" gives "01", while an empty item or any other text gives an empty
    // code.
    return item == u"门诊药房" ? QStringLiteral("01") : QString();
}

Statement outpatientLines(const Filter& f) {
    // The order is period, pharmacy, then the mode's condition, because the period follows "where"
    // and every later piece begins with " and".
    Statement s = kLines + period(f.startDay, f.endDay);
    s += Statement{QStringLiteral(" and depa=:a4"), {{QStringLiteral(":a4"), f.pharmacy}}};
    s += modeLine(f.mode, f.boxes);
    return s + QStringLiteral("\n order by fycode");
}

Statement prescriptionSearch(const QString& pharmacy, const QString& prefix,
                             const QString& startDay, const QString& endDay) {
    // The pharmacy follows "where" here, so the period comes last with its own " and" in front of
    // it; there is no order by.
    Statement s{kLines + QStringLiteral("depa=:a4"), {{QStringLiteral(":a4"), pharmacy}}};
    // The fourth member of Searched is prescription, so only the prefix fills a box and the mode
    // line becomes the fycode prefix condition.
    s += modeLine(Mode::Prescription, {{}, {}, {}, prefix, {}});
    return s + (QStringLiteral(" and") + period(startDay, endDay));
}

Money dispensedTotal(Database& db, const Filter& f) {
    ProcedureCall call = totalCall(f);
    db.call(call);
    // When the read-back @price yields no value, the total is zero.
    return Money::fromVariant(call.value(u"price")).value_or(Money{});
}

Filter outpatientFilterFrom(const FilterValues& values) {
    Filter f = outpatientFilterTable().from(values);
    // Whatever the values hold, the pharmacy is forced to "01" and the mode to All; the boxes stay
    // empty, so the procedure's prefix patterns match every line.
    f.pharmacy = QStringLiteral("01");
    f.mode = Mode::All;
    return f;
}

QList<FilterSpec> outpatientFilterSpecs() {
    return outpatientFilterTable().specs();
}

Listed listOutpatient(Database& db, const Filter& filter) {
    return listed(db, outpatientLines(filter), filter);
}

Listed searchPrescription(Database& db, const Filter& filter) {
    // The list uses only the prescription box, but the total is computed from the whole filter,
    // every box included.
    return listed(db,
                  prescriptionSearch(filter.pharmacy, filter.boxes.prescription, filter.startDay,
                                     filter.endDay),
                  filter);
}

// The unit lists one sample list statement for each mode, the prescription search and the
// procedure call as SQL text, all for pharmacy "01" and March 2026, and then the shipped procedure
// and the statement for a given period.
QueryUnit outpatientQueryUnit() {
    return {QStringLiteral("Unitmz_xyf_ypout_query"),
            [] {
                QStringList texts;
                for (Mode m : {Mode::All, Mode::Clerk, Mode::Department, Mode::Doctor,
                               Mode::Prescription, Mode::Drug}) {
                    texts << outpatientLines({QStringLiteral("01"),
                                              QStringLiteral("2026-03-01"),
                                              QStringLiteral("2026-03-31"),
                                              m,
                                              {}})
                                 .sql;
                }
                texts << prescriptionSearch(QStringLiteral("01"), QStringLiteral("1"),
                                            QStringLiteral("2026-03-01"),
                                            QStringLiteral("2026-03-31"))
                             .sql;
                texts << pharmacyprocedures::embeddedSelect(totalCall({QStringLiteral("01"),
                                                                       QStringLiteral("2026-03-01"),
                                                                       QStringLiteral("2026-03-31"),
                                                                       Mode::All,
                                                                       {}}))
                             .sql;
                return texts;
            },
            {shipped()},
            // What "查询全部数据" lists for the period.
            [](const QString& start, const QString& end) {
                return outpatientLines({QStringLiteral("01"), start, end, Mode::All, {}});
            }};
}

}  // namespace orbista::dispensing
