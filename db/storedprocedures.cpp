/*
 * Keeps a process-wide list of stored procedures, keyed by lower-cased name. Registering a
 * procedure also hands its embedded body and result form to Database. The whole list can be turned
 * into one T-SQL deployment script, in key order.
 */
#include "db/storedprocedures.h"

#include "db/tsqlprocedure.h"

#include <QMap>

namespace orbista {

namespace {

QMap<QString, StoredProcedure>& registry() {
    static QMap<QString, StoredProcedure> procedures;  // ordered by name
    return procedures;
}

}  // namespace

StoredProcedure sharedProcedure(const QString& name, const QString& tsql, ResultForm form) {
    return {name, tsql, tsqlProcedureBody(tsql), std::move(form)};
}

void registerStoredProcedure(StoredProcedure procedure) {
    Database::registerProcedure(procedure.name, procedure.embedded);
    Database::registerResultForm(procedure.name, procedure.form);
    // Because the key is the lower-cased name, registering a name again in any case replaces the
    // entry.
    registry().insert(procedure.name.toLower(), std::move(procedure));
}

QList<StoredProcedure> storedProcedures() {
    return registry().values();
}

StoredProcedure procedureNamed(const QList<StoredProcedure>& shipped, const QString& name) {
    for (const StoredProcedure& p : shipped) {
        // Unlike the registry, this lookup is case-sensitive.
        if (p.name == name) {
            return p;
        }
    }
    return {};
}

QString storedProceduresScript() {
    QString script;
    for (const StoredProcedure& p : registry()) {
        script += QStringLiteral("IF OBJECT_ID(N'%1', N'P') IS NOT NULL DROP PROCEDURE %1\nGO\n")
                      .arg(p.name);
        script += p.tsql.trimmed() + QStringLiteral("\nGO\n");
    }
    return script;
}

}  // namespace orbista
