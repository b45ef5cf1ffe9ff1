/*
 * Builds parameter values so held SQL statements and stored procedures can run over one month.
 * forMonth finds each distinct ":name" in the text and asks valueBefore what stands just before
 * its first use. A convert(char(n), ...) comparison gets a day or date-time bound, chosen by the
 * operator and the width n; a like gets "%"; anything else gets an empty text. procedureForMonth
 * reads the parameter list of a create-procedure text and fills it the same way. onlyReads is a
 * separate filter on the statement's first keyword.
 */
#include "bench/monthvalues.h"

#include <QRegularExpression>
#include <QSet>

namespace orbista::bench {

namespace {

QString day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The bound as the compared text is wide: "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss".
QString bound(const QDate& date, int width, bool end) {
    // A width under 19, such as char(10), compares only the day. A wider one gets the time
    // appended, and an end bound takes 23:59:59 so the whole last day counts.
    if (width < 19) {
        return day(date);
    }
    return day(date) + (end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

// What stands just before the parameter at `at`: the day expression and operator it is
// compared with, a "like", or something else.
QVariant valueBefore(const QString& sql, qsizetype at, const QDate& first, const QDate& last) {
    static const QRegularExpression dayComparison(
        QStringLiteral("convert\\s*\\(\\s*(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)[^()]*\\)\\s*(>=|<="
                       "|=|<|>)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression like(QStringLiteral("\\blike\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Only the text before the parameter is searched, and both patterns end in \s*$, so they match
    // only what directly precedes it.
    const QString head = sql.left(at);
    const auto match = dayComparison.match(head);
    if (match.hasMatch()) {
        const int width = match.captured(1).toInt();
        const QString op = match.captured(2);
        if (op == QLatin1String("<=") || op == QLatin1String("<")) {
            // With "<" the day after the month's last is passed; with "<=" the last day itself.
            return bound(op == QLatin1String("<") ? last.addDays(1) : last, width, true);
        }
        if (op == QLatin1String("=")) {
            return bound(last, width, false);  // one day: the month's last
        }
        // The remaining operators, ">=" and ">", take the month's first day as a start bound.
        return bound(first, width, false);
    }
    if (like.match(head).hasMatch()) {
        return QStringLiteral("%");
    }
    return QString();
}

}  // namespace

bool onlyReads(const QString& sql) {
    static const QRegularExpression reads(QStringLiteral("^\\s*(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writes(
        QStringLiteral("\\b(insert|update|delete|drop|create|alter)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Both are needed: a leading select or with, and no write keyword as a whole word anywhere.
    // Such a word inside a string or a column name also rejects the text.
    return reads.match(sql).hasMatch() && !writes.match(sql).hasMatch();
}

Statement forMonth(const QString& sql, const QDate& first, const QDate& last) {
    // The lookbehind rejects a colon that follows another colon or a word character, so "x::text"
    // and "a:b" yield no parameter.
    static const QRegularExpression param(QStringLiteral("(?<![:\\w]):([A-Za-z_][A-Za-z0-9_]*)"));
    Statement statement{sql, {}};
    QSet<QString> bound;
    for (auto it = param.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        // The captured text keeps its leading colon, for example ":a1".
        const QString name = match.captured();
        // A name used twice is bound once, from the context of its first use.
        if (bound.contains(name)) {
            continue;
        }
        bound.insert(name);
        statement.params.append({name, valueBefore(sql, match.capturedStart(), first, last)});
    }
    return statement;
}

ProcedureCall procedureForMonth(const QString& tsql, const QDate& first, const QDate& last) {
    static const QRegularExpression head(
        QStringLiteral("create\\s+proc(?:edure)?\\s+([\\w.]+)(.*?)\\bas\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression parameter(
        QStringLiteral(
            "(@\\w+)\\s+(\\w+(?:\\s*\\([\\d,\\s]+\\))?)[^,]*?(\\boutput\\b)?\\s*(?:,|$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto declared = head.match(tsql);
    // Without a create-procedure head, both captures are empty and no parameter is added.
    ProcedureCall call(declared.captured(1));
    bool startTaken = false;
    for (auto it = parameter.globalMatch(declared.captured(2).trimmed()); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured(1);
        const QString type = match.captured(2).toLower().remove(u' ');
        const bool period = name.contains(QLatin1String("date"), Qt::CaseInsensitive);
        QVariant value = QString();
        if (period) {
            // A declared type containing 19, such as char(19), gets date-time bounds; any other
            // type gets day text.
            const int width = type.contains(QLatin1String("19")) ? 19 : 10;
            // The first parameter whose name holds "date" takes the month's first day as its
            // start; every later one takes the last day as its end.
            value = startTaken ? bound(last, width, true) : bound(first, width, false);
            startTaken = true;
        } else if (!type.contains(QLatin1String("char"))) {
            value = 0;
        }
        // A captured "output" makes the parameter in-out, passed with the same starting value.
        if (match.captured(3).isEmpty()) {
            call.in(name, value, type);
        } else {
            call.inOut(name, value, type);
        }
    }
    return call;
}

}  // namespace orbista::bench
