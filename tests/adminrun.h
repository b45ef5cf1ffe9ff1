#pragma once

#include "admin/admincommands.h"
#include "db/database.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace orbista::test {

// What one orbista-admin command answered.
struct AdminOutcome {
    int code = -1;
    QString out;
    QString err;
};

// orbista-admin with these arguments in the working directory, its output captured; the
// shared database is closed afterwards, as the process ending would leave it.
inline AdminOutcome runAdmin(const QStringList& arguments) {
    AdminOutcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.code = admin::run(QStringList{QStringLiteral("orbista-admin")} + arguments, out, err);
    out.flush();
    err.flush();
    Database::shared().close();
    return outcome;
}

}  // namespace orbista::test
