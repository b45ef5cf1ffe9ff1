/*
 * Builds the stock-take statements over yp_tj_pd, store "08", for one day. Each drug condition
 * adds its SQL line and its parameter only when its box is checked. Typed text becomes a pattern,
 * and blank text is bound as typed. The query unit exposes the statement texts and a one-day
 * statement taken from a period's start.
 */
#include "unit_tjpd_sql.h"

#include "dayrange.h"

namespace orbista::priceadjustment {

namespace {

// A blank or spaces-only entry is bound unchanged; for example, "  " stays "  ". Any other entry
// goes through likePrefix.
QString patternOf(const QString& typed) {
    return typed.trimmed().isEmpty() ? typed : likePrefix(typed);
}

// Every goods style: the stock-take lists all of them.
const Param kEveryStyle{QStringLiteral(":ypstyle"), QStringLiteral("%")};

}  // namespace

Statement categoryList() {
    return {
        QStringLiteral("select distinct ypbigtype\nfrom yp_tj_pd\nwhere yp_style like :ypstyle"),
        {kEveryStyle}};
}

Statement adjustmentLines(const Filter& f) {
    Statement s = QStringLiteral("select * from yp_tj_pd \nwhere depa='08' and ") +
                  singleDay(QStringLiteral("pd_date"), f.day,
                            DayForm::char20().named(QStringLiteral(":pd_day"), {})) +
                  QStringLiteral(" and yp_style like :ypstyle ");
    s.params.append(kEveryStyle);
    // Appends the SQL line, on a new line, together with its parameter. The parameter name must
    // match the placeholder in that line, as with ":a1" in "pym like :a1".
    const auto condition = [&s](bool on, const QString& line, const QString& param,
                                const QString& typed) {
        if (on) {
            s.sql += u'\n' + line;
            s.params.append({param, patternOf(typed)});
        }
    };
    // The conditions are added in a fixed order, pinyin, name, category, code, so the parameters
    // follow the order of the SQL text.
    condition(f.byPym, QStringLiteral("and pym like :a1 escape '\\' "), QStringLiteral(":a1"),
              f.pym);
    condition(f.byName, QStringLiteral("and pinming like :a2 escape '\\' "), QStringLiteral(":a2"),
              f.name);
    condition(f.byCategory, QStringLiteral("and ypbigtype like :a3 escape '\\' "),
              QStringLiteral(":a3"), f.category);
    condition(f.byCode, QStringLiteral("and ypcode like :a4 escape '\\' "), QStringLiteral(":a4"),
              f.code);
    // The sort comes after every condition, so it must stay the last text appended.
    s.sql += QStringLiteral("\norder by ypbigtype,ypcode,pym");
    return s;
}

// The unit's text list is built with name, category and code on, so those conditions' lines are
// included.
QueryUnit queryUnit() {
    return {QStringLiteral("unit_tjpd"),
            [] {
                Filter every;
                every.byName = every.byCategory = every.byCode = true;
                return QStringList{categoryList().sql, adjustmentLines(every).sql};
            },
            {},
            // One adjustment day: the first of the period.
            [](const QString& start, const QString&) {
                // Takes the period's first day as the stock-take day and ignores the end. Pinyin
                // is off.
                Filter f;
                f.day = start;
                f.byPym = false;
                return adjustmentLines(f);
            }};
}

}  // namespace orbista::priceadjustment
