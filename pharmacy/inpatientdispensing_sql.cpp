/*
 * Builds the SQL of the inpatient dispensing list and the look-ups behind its code boxes, and runs
 * the list queries. Each statement is SQL text plus named bindings, and statements join with +, so
 * a query is the pharmacy's base select, at most one mode clause, possibly the period, and always
 * the ordering last. The parameters never clash: :a1 is the single mode or look-up value, :a2 and
 * :a3 the period, :a4 the outpatient pharmacy. After the query, every row gets a money amount
 * fytotal, which the window sums.
 */
#include "pharmacy/inpatientdispensing_sql.h"

#include "db/database.h"

#include <QDate>

namespace orbista::dispensing {

namespace {

// Lines in the order they were handed out, so two prints of one search list alike (without
// it the order was whatever the database's plan gave).
const QString kByDay = QStringLiteral(" order by fydate, id");

// The period as whole days: from the first day to before the day after the last, both bound
// as "yyyy-mm-dd" whatever the workstation's date format.
Statement period(const QString& startDay, const QString& endDay) {
    // An end on the 31st of a month binds the 1st of the next, so the whole last day is included.
    // An end day that is not in ISO form gives an invalid date, which binds an empty string.
    return {QStringLiteral(" and (fydate>=:a2) and (fydate<:a3)"),
            {{QStringLiteral(":a2"), startDay},
             {QStringLiteral(":a3"),
              QDate::fromString(endDay, Qt::ISODate).addDays(1).toString(Qt::ISODate)}}};
}

Statement base(const QString& pharmacy) {
    // The ward table takes no pharmacy filter, only rows with a code; both texts already contain a
    // where, so the " and ..." clauses can follow either.
    if (pharmacy == u"06") {
        return {QStringLiteral("select * from zy_ypout_x where (code is not null) "), {}};
    }
    return {QStringLiteral("select * from mz_ypout_x where depa=:a4"),
            {{QStringLiteral(":a4"), pharmacy}}};
}

Statement prefix(const QString& column, const QString& typed) {
    // Backslash is declared as the LIKE escape character for the pattern likePrefix makes from the
    // typed text.
    return {QStringLiteral(" and ") + column + QStringLiteral(" like :a1 escape '\\'"),
            {{QStringLiteral(":a1"), likePrefix(typed)}}};
}

Statement lookup(const QString& table, const QString& key, const QString& value) {
    return {QStringLiteral("select * from ") + table + QStringLiteral("\nwhere ") + key +
                QStringLiteral("=:a1"),
            {{QStringLiteral(":a1"), value}}};
}

std::unique_ptr<ResultSet> withAmounts(std::unique_ptr<ResultSet> lines) {
    // fytotal = fynum × fyprice, added to each row after the query.
    lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    return lines;
}

const FilterTable<Filter>& inpatientFilterTable() {
    // Built once, on the first call; it maps the period's values onto startDay and endDay.
    static const FilterTable<Filter> table(periodFields(&Filter::startDay, &Filter::endDay));
    return table;
}

}  // namespace

QString pharmacyCode(const QString& item) {
    static const QStringList names{QStringLiteral("一门诊西药房"), QStringLiteral("一门诊中药房"),
                                   QStringLiteral("二门诊西药房"), QStringLiteral("二门诊中药房"),
                                   QStringLiteral("三门诊药房"),   QStringLiteral("住院部药房")};
    const qsizetype i = names.indexOf(item);
    // The position in the list gives the code: "一门诊西药房" at 0 gives "01", "住院部药房" at 5 gives "06";
    // a text not in the list gives a null string.
    return i < 0 ? QString() : QStringLiteral("0%1").arg(i + 1);
}

Statement inpatientLines(const Filter& f) {
    Statement s = base(f.pharmacy);
    const Statement days = period(f.startDay, f.endDay);
    switch (f.mode) {
        case Mode::Clerk:
            s += prefix(QStringLiteral("outman"), f.boxes.clerk);
            break;
        case Mode::Department:
            // The department mode matches the department name box exactly, where the other modes
            // match a prefix.
            s += Statement{QStringLiteral(" and (fydepa=:a1)"),
                           {{QStringLiteral(":a1"), f.boxes.department}}} +
                 days;
            break;
        case Mode::Doctor:
            s += prefix(QStringLiteral("fydoctor"), f.boxes.doctor) + days;
            break;
        case Mode::Prescription:
            s += prefix(QStringLiteral("fycode"), f.boxes.prescription);
            break;
        case Mode::Drug:
            // The drug mode matches on the name box, not on the pinyin code box.
            s += Statement{QStringLiteral(" and (fyname like :a1 escape '\\')"),
                           {{QStringLiteral(":a1"), likePrefix(f.boxes.drugName)}}} +
                 days;
            break;
        // No clause at all: every line of the pharmacy, on any day.
        case Mode::None:
        case Mode::All:
            break;
    }
    // The ordering goes after every where clause.
    return s + kByDay;
}

Statement inpatientPeriodLines(const QString& pharmacy, const QString& startDay,
                               const QString& endDay) {
    return base(pharmacy) + period(startDay, endDay) + kByDay;
}

Statement departmentOfCode(const QString& code) {
    return lookup(QStringLiteral("data_depa"), QStringLiteral("code"), code);
}

Statement doctorOfCode(const QString& code) {
    return lookup(QStringLiteral("data_doctor"), QStringLiteral("code"), code);
}

Statement drugOfMnemonic(const QString& pym) {
    return lookup(QStringLiteral("data_yp_x"), QStringLiteral("PYM"), pym);
}

Filter inpatientFilterFrom(const FilterValues& values) {
    Filter f = inpatientFilterTable().from(values);
    // Whatever the values held, the printout reads the ward pharmacy.
    f.pharmacy = QStringLiteral("06");
    return f;
}

QList<FilterSpec> inpatientFilterSpecs() {
    return inpatientFilterTable().specs();
}

Listed listInpatient(Database& db, const Filter& filter) {
    // The total starts value-initialised and is summed from the fytotal column just added.
    Listed listed{withAmounts(db.query(inpatientLines(filter))), {}};
    const int amount = listed.lines->columnIndex(u"fytotal");
    for (int row = 0; row < listed.lines->recordCount(); ++row) {
        listed.total += listed.lines->money(row, amount);
    }
    return listed;
}

std::unique_ptr<ResultSet> listInpatientPeriod(Database& db, const Filter& filter) {
    return withAmounts(
        db.query(inpatientPeriodLines(filter.pharmacy, filter.startDay, filter.endDay)));
}

QueryUnit inpatientQueryUnit() {
    return {QStringLiteral("Unitmzxyf_ypout_query"),
            [] {
                QStringList texts;
                // Two pharmacies times six modes give 12 texts; with the period statement and the
                // three look-ups, 16 in all. Mode::All is left out, as it builds the same text as
                // Mode::None.
                for (const QString& pharmacy : {QStringLiteral("06"), QStringLiteral("01")}) {
                    for (Mode m : {Mode::None, Mode::Clerk, Mode::Department, Mode::Doctor,
                                   Mode::Prescription, Mode::Drug}) {
                        texts << inpatientLines({pharmacy,
                                                 QStringLiteral("2026-03-01"),
                                                 QStringLiteral("2026-03-31"),
                                                 m,
                                                 {}})
                                     .sql;
                    }
                }
                texts << inpatientPeriodLines(QStringLiteral("06"), QStringLiteral("2026-03-01"),
                                              QStringLiteral("2026-03-31"))
                             .sql;
                texts << departmentOfCode({}).sql << doctorOfCode({}).sql << drugOfMnemonic({}).sql;
                return texts;
            },
            {},
            // The ward's lines of the period, as the department, doctor and drug modes read
            // them.
            [](const QString& start, const QString& end) {
                // The start and end days come from the caller.
                return inpatientPeriodLines(QStringLiteral("06"), start, end);
            }};
}

}  // namespace orbista::dispensing
