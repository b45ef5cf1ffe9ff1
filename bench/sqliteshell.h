#pragma once

// The sqlite3 shell beside the database layer: the same statement as the shell would be given
// it, and the shell's own timing of it.

#include "db/database.h"
#include "db/statement.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbista::bench {

struct ShellRun {
    bool ok = false;
    QString output;
    QString error;
};

double median(std::vector<double> values);

// The statement as the layer sends it to SQLite, with the values written in as literals.
QString literalSql(const Database& db, const Statement& statement);

// Runs `script` through the sqlite3 shell on `path`.
ShellRun shell(const QString& program, const QString& path, const QString& script);

// The median of the shell's own timer over `repeat` runs after a warm-up, the output thrown
// away; nullopt with `error` set when the shell failed.
std::optional<double> shellMs(const QString& program, const QString& path, const QString& sql,
                              int repeat, QString& error);

}  // namespace orbista::bench
