/*
 * Builds the query for the undispensed priced lines of one pharmacy, and maps between the pharmacy
 * list texts and their two-digit codes. pricedLines starts from the pharmacy's lines, appends the
 * search mode's condition and, for every mode but All, the whole-day period, then orders by
 * prescription; run executes it. The printout reads its values through a table of filter fields
 * built once, and Filter::from then forces the doctor mode. queryUnit lists the statement text of
 * each mode and a statement for a given period.
 */
#include "pharmacy/pricedlines_sql.h"

#include "db/database.h"

#include <QDate>

namespace orbista::pricedlines {

QStringList pharmacyItems() {
    return {QStringLiteral("一门诊西药房"), QStringLiteral("一门诊中药房"),
            QStringLiteral("二门诊西药房"), QStringLiteral("二门诊中药房"),
            QStringLiteral("三门诊药房")};
}

QString pharmacyCodeOf(const QString& pharmacyItem) {
    const qsizetype index = pharmacyItems().indexOf(pharmacyItem);
    // The code is the list position counted from one, padded with a zero: "二门诊西药房" at index 2
    // gives "03". Text not in the list gives empty.
    return index < 0 ? QString() : QStringLiteral("0%1").arg(index + 1);
}

QString pharmacyItemOf(const QString& code) {
    // Each item is run through pharmacyCodeOf and compared, so an empty or unknown code matches no
    // item and falls through to empty.
    for (const QString& item : pharmacyItems()) {
        if (pharmacyCodeOf(item) == code) {
            return item;
        }
    }
    return {};
}

namespace {

// The mode's condition on its bound value :a1; typed prefixes have their wildcards escaped.
Statement modeCondition(Mode mode, const QString& value) {
    // Each prefix mode binds only :a1, so it never clashes with the :depa, :a2 and :a3 of the
    // other clauses.
    const auto prefix = [&](const QString& column) {
        return Statement{QStringLiteral("\n  and %1 like :a1 escape '\\'").arg(column),
                         {{QStringLiteral(":a1"), likePrefix(value)}}};
    };
    switch (mode) {
        case Mode::Clerk:
            return prefix(QStringLiteral("jzman"));
        case Mode::Department:
            // The department is compared whole, not as a prefix, and its value is bound exactly as
            // typed.
            return {QStringLiteral("\n  and (fydepa=:a1)"), {{QStringLiteral(":a1"), value}}};
        case Mode::Doctor:
            return prefix(QStringLiteral("fydoctor"));
        case Mode::Prescription:
            return prefix(QStringLiteral("fycode"));
        case Mode::Drug:
            return prefix(QStringLiteral("fyname"));
        // All adds no condition; the empty statement appended leaves the query unchanged.
        case Mode::All:
            break;
    }
    return {};
}

// Whole days from the first to the last: the stored date-time itself is compared (from the
// first day's start to before the day after the last), so the date index serves the search.
Statement period(const QString& startDay, const QString& endDay) {
    // The bound upper limit is the day after the last one; addDays rolls over, so a last day at
    // the end of a month binds the 1st of the next month.
    const QDate last = QDate::fromString(endDay, Qt::ISODate);
    return {QStringLiteral("\n  and fydate>=:a2 and fydate<:a3"),
            {{QStringLiteral(":a2"), startDay},
             {QStringLiteral(":a3"), last.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}}};
}

}  // namespace

Statement pricedLines(const Filter& f) {
    // fy_date is the first ten characters of the style-20 text, which is the day alone; fysum is
    // rounded to two places on the server.
    Statement s{QStringLiteral("select *,convert(char(10),fydate,20) as fy_date,"
                               "round(fyprice*fynum,2) as fysum from mz_xy_hj \n"
                               "where depa=:depa and fy_flag='0'"),
                {{QStringLiteral(":depa"), f.pharmacy}}};
    // The mode's condition and the period are independent "and" clauses, so their order in the
    // text does not change the rows.
    s += modeCondition(f.mode, f.value);
    if (f.mode != Mode::All) {
        s += period(f.startDay, f.endDay);
    }
    // The lines of one prescription in the order they were priced.
    s.sql += QStringLiteral("\norder by fycode,id");
    return s;
}

namespace {

const FilterTable<Filter>& filterTable() {
    static const FilterTable<Filter> table = [] {
        // The start and end days come first, then the pharmacy code choice, then the doctor name
        // prefix.
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields.append({FilterSpec::choice(
                           QStringLiteral("depa"), QStringLiteral("药房编码"), QStringLiteral("01"),
                           {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                            QStringLiteral("04"), QStringLiteral("05")}),
                       [](Filter& f, const QString& v) { f.pharmacy = v; }});
        fields.append(textField(QStringLiteral("doctor"),
                                QStringLiteral("医生姓名的开头；空为全部医生"), &Filter::value));
        return FilterTable<Filter>(fields);
    }();
    return table;
}

}  // namespace

Filter Filter::from(const FilterValues& values) {
    Filter f = filterTable().from(values);
    // The mode is set after the table fills the fields, so the printout always filters by doctor
    // and always keeps to the period.
    f.mode = Mode::Doctor;
    return f;
}

QList<FilterSpec> filterSpecs() {
    return filterTable().specs();
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(pricedLines(filter));
}

QueryUnit queryUnit() {
    return {
        QStringLiteral("Unitmz_xyf_yphj_query1"),
        [] {
            QStringList texts;
            // There is one text per mode, in enum order; the bind values are placeholders because
            // only the SQL text is kept.
            for (Mode mode : {Mode::All, Mode::Clerk, Mode::Department, Mode::Doctor,
                              Mode::Prescription, Mode::Drug}) {
                texts << pricedLines({QStringLiteral("01"), mode, QStringLiteral("x"),
                                      QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")})
                             .sql;
            }
            return texts;
        },
        {},
        // The period's lines of the first pharmacy: the doctor mode with no name.
        [](const QString& startDay, const QString& endDay) {
            return pricedLines({QStringLiteral("01"), Mode::Doctor, {}, startDay, endDay});
        }};
}

}  // namespace orbista::pricedlines
