#include "bench/sqliteshell.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace orbista::bench {

namespace {

QString quoted(const QVariant& value) {
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    QString literal = value.toString();
    literal.replace(u'\'', QStringLiteral("''"));
    return u'\'' + literal + u'\'';
}

}  // namespace

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The statement as the layer sends it to SQLite, with the values written in as literals for
// the shell. One pass over the text: quoted strings and names are copied as they are, and a
// parameter's value never gets rewritten by a later parameter.
QString literalSql(const Database& db, const Statement& statement) {
    const QString sql = db.adapt(statement.sql);
    QHash<QString, QString> values;
    for (const Param& param : statement.params) {
        values.insert(param.name, quoted(param.value));
    }
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    QString result;
    result.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = sql.indexOf(close, i + 1);
            end = end < 0 ? sql.size() : end + 1;
            result += sql.mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            const QString name = sql.mid(i, end - i);
            result += values.value(name, name);
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// Runs `script` through the sqlite3 shell on `path`.
ShellRun shell(const QString& program, const QString& path, const QString& script) {
    ShellRun run;
    QProcess process;
    process.start(program, {QStringLiteral("-batch"), QStringLiteral("-bail"), path});
    if (!process.waitForStarted()) {
        run.error = QStringLiteral("cannot start %1").arg(program);
        return run;
    }
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(-1)) {
        run.error = QStringLiteral("%1 did not finish").arg(program);
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok && run.error.isEmpty()) {
        run.error = QStringLiteral("%1 exited with %2").arg(program).arg(process.exitCode());
    }
    return run;
}

// The shell's own timer around each run, output thrown away as the layer keeps it in memory.
std::optional<double> shellMs(const QString& program, const QString& path, const QString& sql,
                              int repeat, QString& error) {
    QString script = QStringLiteral(".output /dev/null\n") + sql + QStringLiteral(";\n.timer on\n");
    for (int i = 0; i < repeat; ++i) {
        script += sql + QStringLiteral(";\n");
    }
    const ShellRun run = shell(program, path, script);
    if (!run.ok) {
        error = run.error;
        return std::nullopt;
    }
    std::vector<double> times;
    const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
    for (auto match = timer.globalMatch(run.output); match.hasNext();) {
        times.push_back(match.next().captured(1).toDouble() * 1000.0);
    }
    if (times.empty()) {
        error = QStringLiteral("no timings from %1").arg(program);
        return std::nullopt;
    }
    return median(times);
}

}  // namespace orbista::bench
