/*
 * Builds the patient charge statement and works out the total shown beneath the results. The typed
 * text is bound as a like pattern with '\' as its escape, so it is found anywhere in the column.
 * The total is summed as Money and then written in its shortest decimal form.
 */
#include "outpatient/patientfees_sql.h"

#include "db/dayrange.h"
#include "db/resultset.h"

namespace orbista::patientfees {

Statement charges(Mode mode, const QString& typed, const QString& day) {
    const QString column =
        mode == Mode::PatientName ? QStringLiteral("zman") : QStringLiteral("code");
    Statement s{QStringLiteral("select * from mz_cost where ") + column +
                    QStringLiteral(" like :a1 escape '\\'"),
                {{QStringLiteral(":a1"), likeContains(typed)}}};
    // Both bounds of the day are given the one parameter name :a2, so a single bound value serves
    // as both start and end.
    return s + QStringLiteral("\n and ") +
           singleDay(QStringLiteral("fydate"), day,
                     DayForm::varchar20().named(QStringLiteral(":a2"), QStringLiteral(":a2")));
}

Money totalOf(ResultSet& rows) {
    Money total;
    const int price = rows.columnIndex(u"fyprice");
    const int count = rows.recordCount();
    for (int row = 0; row < count; ++row) {
        total += rows.money(row, price);
    }
    return total;
}

// The zeros are removed before the dot so that a whole amount keeps its digits. For example,
// "80.0000" becomes "80." and then "80", while "0.0500" becomes "0.05".
QString shortestText(Money amount) {
    QString text = amount.toString(4);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

QueryUnit queryUnit() {
    return {
        QStringLiteral("Unitmz_query_cost_human"),
        [] {
            return QStringList{charges(Mode::PatientName, {}, {}).sql,
                               charges(Mode::PatientId, {}, {}).sql};
        },
        {},
        [](const QString& start, const QString&) { return charges(Mode::PatientName, {}, start); }};
}

}  // namespace orbista::patientfees
