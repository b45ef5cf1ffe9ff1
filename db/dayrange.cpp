/*
 * Builds the SQL fragments and bound values that compare a date-time column with the day texts of
 * pickers, and declares a procedure's period parameters. Each fragment converts the column with
 * the DayForm's type and style through convertedDay, then joins a >= and a <= comparison with "
 * and ", binding the form's from and to names to the given texts. Single days use one =
 * comparison, and date-time bounds use a fixed char(19) style 120 form.
 */
#include "db/dayrange.h"

#include "db/database.h"

namespace orbista {

namespace {

// Left, operator and parameter are joined with no spaces; parens wraps each comparison on its own,
// so a range reads "(… >= :a1) and (… <= :a2)".
QString comparison(const QString& left, const QString& op, const QString& param, bool parens) {
    const QString c = left + op + param;
    return parens ? u'(' + c + u')' : c;
}

}  // namespace

// Type varchar(10), column fydate and style 20 give convert(varchar(10),fydate,20).
QString convertedDay(const QString& column, const DayForm& form) {
    return QStringLiteral("convert(%1,%2,%3)").arg(form.type, column).arg(form.style);
}

// The converted day is built once and used for both bounds; from binds startDay and to binds
// endDay, so both ends are inclusive.
Statement dayRange(const QString& column, const QString& startDay, const QString& endDay,
                   const DayForm& form) {
    const QString day = convertedDay(column, form);
    return {comparison(day, QStringLiteral(">="), form.from, form.parenthesised) +
                QStringLiteral(" and ") +
                comparison(day, QStringLiteral("<="), form.to, form.parenthesised),
            {{form.from, startDay}, {form.to, endDay}}};
}

Statement singleDay(const QString& column, const QString& day, const DayForm& form) {
    return {
        comparison(convertedDay(column, form), QStringLiteral("="), form.from, form.parenthesised),
        {{form.from, day}}};
}

// This form ignores DayForm: it is always char(19) with style 120 and no parentheses, and both
// bounds are turned into yyyy-mm-dd hh:mm:ss texts.
Statement dateTimeRange(const QString& column, const QDateTime& start, const QDateTime& end,
                        const QString& from, const QString& to) {
    const QString at = QStringLiteral("convert(char(19),%1,120)").arg(column);
    return {
        at + QStringLiteral(">=") + from + QStringLiteral(" and ") + at + QStringLiteral("<=") + to,
        {{from, dateTimeText(start)}, {to, dateTimeText(end)}}};
}

void dayParameters(ProcedureCall& call, const QString& startParam, const QString& startDay,
                   const QString& endParam, const QString& endDay) {
    call.in(startParam, startDay, QStringLiteral("varchar(10)"))
        .in(endParam, endDay, QStringLiteral("varchar(10)"));
}

void dateTimeParameters(ProcedureCall& call, const QString& startParam, const QDateTime& start,
                        const QString& endParam, const QDateTime& end) {
    call.in(startParam, dateTimeText(start), QStringLiteral("varchar(19)"))
        .in(endParam, dateTimeText(end), QStringLiteral("varchar(19)"));
}

}  // namespace orbista
