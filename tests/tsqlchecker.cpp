/*
 * Checks T-SQL text against a grammar by running a Node.js script from the source tree,
 * tools/tsqlcheck/check.js, in a child process. checkerUnavailable reports why that cannot run,
 * and callers skip when it returns text. runChecker starts the script on a set of files and
 * collects its merged output and exit code. checkStatements writes the statements to one temporary
 * file, separated by GO lines, and runs the checker on it. It then turns each "file:line:column:
 * message" line into a statement number, a line within that statement, and the statement's text.
 */
#include "tests/tsqlchecker.h"

#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orbista::test {

QString checkerScript() {
    return QDir(sourceDir()).filePath(QStringLiteral("tools/tsqlcheck/check.js"));
}

QString nodeProgram() {
    // Some systems install the program as "nodejs" rather than "node", so that name is tried when
    // the first finds nothing.
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    return node.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nodejs")) : node;
}

// The three checks run in the order a setup would fix them: source folder, node, then the script's
// installed packages. An empty string means the checker can run.
QString checkerUnavailable() {
    if (sourceDir().isEmpty()) {
        return QStringLiteral("ORBISTA_SOURCE_DIR is not set (run the test through ctest)");
    }
    if (nodeProgram().isEmpty()) {
        return QStringLiteral("node is not installed (apt-get install nodejs npm)");
    }
    const QString modules = QFileInfo(checkerScript()).absolutePath() +
                            QStringLiteral("/node_modules/antlr4ts-sql/package.json");
    if (!QFileInfo::exists(modules)) {
        return QStringLiteral(
            "the T-SQL checker's packages are missing: run "
            "`npm ci --prefix tools/tsqlcheck` in the source folder "
            "(or scripts/tsqlcheck-setup.sh)");
    }
    return {};
}

TsqlCheck runChecker(const QStringList& files) {
    QProcess process;
    // stderr is merged into stdout, so output holds whatever the script printed on either channel.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(nodeProgram(), QStringList{checkerScript()} + files);
    TsqlCheck result;
    // The wait is 120000 ms, two minutes. On timeout the process is killed and waited for again,
    // so no child is left running, and only the error text is returned.
    if (!process.waitForFinished(120000)) {
        result.output = QStringLiteral("checker did not finish: ") + process.errorString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash counts as exit code -1, so only a normal exit with 0 passes.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

TsqlCheck checkStatements(const QStringList& statements) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statements.sql"));
    QFile file(path);
    QList<int> firstLines;  // of each statement in the file
    int line = 1;
    // The file must open before anything is written; failure comes back as exit code -1 with the
    // path.
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        return {-1, QStringLiteral("cannot write ") + path};
    }
    for (const QString& statement : statements) {
        firstLines.append(line);
        file.write(statement.toUtf8() + "\nGO\n");
        line += int(statement.count(u'\n')) + 2;
    }
    file.close();

    TsqlCheck result = runChecker({path});
    // The message is the rest of the line after "line:column: "; the leading .* takes the file
    // path, colons included.
    static const QRegularExpression errorLine(QStringLiteral("^.*:(\\d+):(\\d+): (.*)$"),
                                              QRegularExpression::MultilineOption);
    QString explained;
    for (auto it = errorLine.globalMatch(result.output); it.hasNext();) {
        const auto match = it.next();
        const int fileLine = match.captured(1).toInt();
        qsizetype index = firstLines.size() - 1;
        while (index > 0 && firstLines[index] > fileLine) {
            --index;
        }
        explained += QStringLiteral("statement %1, line %2, column %3: %4\n    %5\n")
                         .arg(index + 1)
                         .arg(fileLine - firstLines[index] + 1)
                         .arg(match.captured(2), match.captured(3), statements[index]);
    }
    // If no output line matched the pattern, the checker's raw output is kept as it was.
    if (!explained.isEmpty()) {
        result.output = explained;
    }
    return result;
}

}  // namespace orbista::test
