/*
 * Builds the fee-line and fee-sum statements for one department or one doctor in a period.
 * columnOf picks fydepa or fydoctor, namePattern binds the name prefix as :a1, and days adds the
 * period condition on a date column with :a2 and :a3. feeSum either sums every matching line or
 * joins zy_in to keep only lines of patients marked in hospital. totals runs both sums for the
 * screen. queryUnit lists the texts of both variants and the doctor lookup.
 */
#include "inpatient/orderedfees_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::orderedfees {

namespace {

QString columnOf(By by) {
    return by == By::Department ? QStringLiteral("fydepa") : QStringLiteral("fydoctor");
}

// The column is passed in so the joined sum can qualify it as a.fydate.
Statement days(const Filter& f, const QString& column) {
    return dayRange(
        column, f.startDay, f.endDay,
        DayForm::char20().inParentheses().named(QStringLiteral(":a2"), QStringLiteral(":a3")));
}

Param namePattern(const Filter& f) {
    return {QStringLiteral(":a1"), likePrefix(f.name)};
}

}  // namespace

// Each Statement + adds text and, with a Statement, its bound values. Lines are ordered by time,
// then by department or doctor, then by patient number.
Statement feeLines(const Filter& f) {
    const QString column = columnOf(f.by);
    return Statement{QStringLiteral("select * from zy_cost\nwhere (") + column +
                         QStringLiteral(" like :a1 escape '\\') \n  and "),
                     {namePattern(f)}} +
           days(f, QStringLiteral("fydate")) + QStringLiteral("\norder by fydate,") + column +
           QStringLiteral(",code");
}

Statement feeSum(const Filter& f, bool inHospitalOnly) {
    const QString column = columnOf(f.by);
    // The doctor's statements have always had two blanks before "as total".
    const QString as = f.by == By::Department ? QStringLiteral(" as") : QStringLiteral("  as");
    // No join here, so lines whose number has no zy_in row count in this total but never in the
    // in-hospital one.
    if (!inHospitalOnly) {
        return Statement{QStringLiteral("select round(sum(isnull(fyprice,0)*isnull(fynum,0)),1)") +
                             as + QStringLiteral(" total from zy_cost\nwhere (") + column +
                             QStringLiteral(" like :a1 escape '\\') \n  and "),
                         {namePattern(f)}} +
               days(f, QStringLiteral("fydate"));
    }
    // The join keeps only zy_cost lines whose code has a zy_in row marked 在院. Every column is
    // qualified with a. because both tables take part.
    return Statement{QStringLiteral("select round(sum(isnull(a.fyprice,0)*isnull(a.fynum,0)),1)") +
                         as + QStringLiteral(" total from zy_cost a, zy_in b\nwhere (a.") + column +
                         QStringLiteral(" like :a1 escape '\\') and a.code=b.code and "
                                        "b.in_out='在院' \n  and "),
                     {namePattern(f)}} +
           days(f, QStringLiteral("a.fydate"));
}

// Both sums share the same filter, so both use the same name prefix and period.
Totals totals(Database& db, const Filter& f) {
    Totals t;
    t.all = db.query(feeSum(f, false))->money(u"total");
    t.inHospital = db.query(feeSum(f, true))->money(u"total");  // NULL when none: 0
    return t;
}

// An exact match with no LIKE, so a partial code finds nothing.
Statement doctorOfCode(const QString& code) {
    return {QStringLiteral("select * from data_doctor\nwhere code=:a1"),
            {{QStringLiteral(":a1"), code}}};
}

// Lists feeLines and both feeSum forms for each variant, with an empty name and period, followed
// by the doctor lookup. The last lambda builds the department line query over the given start and
// end days with an empty name.
QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_fydepa"),
            [] {
                QStringList texts;
                for (By by : {By::Department, By::Doctor}) {
                    const Filter f{by};
                    texts << feeLines(f).sql << feeSum(f, false).sql << feeSum(f, true).sql;
                }
                texts << doctorOfCode({}).sql;
                return texts;
            },
            {},
            [](const QString& start, const QString& end) {
                return feeLines({By::Department, {}, start, end});
            }};
}

}  // namespace orbista::orderedfees
