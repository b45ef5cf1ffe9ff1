/*
 * Builds the statements of the drug loss query from a Filter. Checked conditions become like lines
 * with bound patterns, and the date range becomes inclusive text bounds. queryUnit bundles the
 * statement texts under "Unit_cx_bs" with a period builder.
 */
#include "Unit_cx_bs_sql.h"

namespace orbista::lossquery {

QString patternOf(const QString& typed) {
    // Only blank input skips likePrefix: "" binds as "" and matches only empty fields, and "ab "
    // with its trailing blank is prefixed as typed.
    return typed.trimmed().isEmpty() ? typed : likePrefix(typed);
}

Statement categoryList() {
    return {QStringLiteral("select distinct ypbigtype from yp_bs "), {}};
}

Statement losses(const Filter& f) {
    // The like '%' clause gives every appended line a where clause to extend with "and".
    Statement s{QStringLiteral("select * from yp_bs where ypstyle like '%'"), {}};
    const auto condition = [&s](bool on, const QString& line, const QString& param,
                                const QString& typed) {
        if (on) {
            s.sql += u'\n' + line;
            s.params.append({param, patternOf(typed)});
        }
    };
    condition(f.byPym, QStringLiteral(" and  yppym like :a1 escape '\\' "), QStringLiteral(":a1"),
              f.pym);
    condition(f.byName, QStringLiteral("and ypname like :a2 escape '\\' "), QStringLiteral(":a2"),
              f.name);
    condition(f.byCategory, QStringLiteral("and ypbigtype like :a3 escape '\\' "),
              QStringLiteral(":a3"), f.category);
    condition(f.byCode, QStringLiteral("and ypcode like :a4 escape '\\' "), QStringLiteral(":a4"),
              f.code);
    // The day texts are "yyyy-mm-dd", so text comparison follows date order and both bounds
    // include their day.
    if (f.byDate) {
        s.sql += QStringLiteral("\nand bsdate>=:a5 and bsdate<=:a6 ");
        s.params.append({QStringLiteral(":a5"), f.startDay});
        s.params.append({QStringLiteral(":a6"), f.endDay});
    }
    s.sql += QStringLiteral("\norder by bsdate,ypbigtype,ypcode,yppym");
    return s;
}

QueryUnit queryUnit() {
    const auto period = [](const QString& start, const QString& end) {
        Filter f;
        f.byPym = false;
        f.byDate = true;
        f.startDay = start;
        f.endDay = end;
        return losses(f);
    };
    // The text list shows each condition line at once: byPym starts true, and the other four are
    // switched on here.
    return {QStringLiteral("Unit_cx_bs"),
            [] {
                Filter every;
                every.byName = every.byCategory = every.byCode = every.byDate = true;
                return QStringList{categoryList().sql, losses(every).sql};
            },
            {},
            period};
}

}  // namespace orbista::lossquery
