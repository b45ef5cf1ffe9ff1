/*
 * Combo items carry a code and a name joined by "::". These functions build such items, split
 * them, find an item by typed code, fill item or value lists from query results and look up one
 * name by exact code. The statement texts come from the same helpers that codeNameItems uses.
 * lookupNameByCode builds its text the same way as exactLookupStatement, so codeEntryStatements
 * returns the texts actually sent.
 */
#include "common/codeentry.h"

#include "db/database.h"

#include <QComboBox>

namespace orbista {

QString codeNameItem(const QString& code, const QString& name) {
    return code + QStringLiteral("::") + name;
}

QString nameOfItem(const QString& item) {
    // The split is at the first "::". For example, "01::内科" gives the name "内科" and the code "01".
    const qsizetype at = item.indexOf(QStringLiteral("::"));
    return at < 0 ? item : item.mid(at + 2);
}

QString codeOfItem(const QString& item) {
    const qsizetype at = item.indexOf(QStringLiteral("::"));
    return at < 0 ? QString() : item.left(at);  // a plain name carries no code
}

int findItemByCode(const QStringList& items, const QString& code) {
    const QString typed = code.trimmed();
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        // The size test keeps item[typed.size()] in range. The colon test rejects longer codes:
        // typed "1" against "10::x" fails because the next character is '0'.
        if (item.size() > typed.size() && item.startsWith(typed) && item[typed.size()] == u':') {
            return i;
        }
    }
    return -1;
}

int findItemByCode(const QComboBox* combo, const QString& code) {
    QStringList items;
    // The combo's texts are copied so the list overload holds the single matching rule.
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return findItemByCode(items, code);
}

namespace {

QString codeNameStatement(const QString& table) {
    return QStringLiteral("select code,name from %1 order by code").arg(table);
}

QString exactLookupStatement(const QString& table) {
    // data_yp_x is matched case-insensitively and looked up by its PYM column; every other table
    // is looked up by code.
    const bool drug = table.compare(u"data_yp_x", Qt::CaseInsensitive) == 0;
    return QStringLiteral("select * from %1\n%2")
        .arg(table, drug ? QStringLiteral("where PYM=:a1") : QStringLiteral("where code=:a1"));
}

}  // namespace

QStringList codeEntryStatements() {
    return {codeNameStatement(QStringLiteral("data_depa")),
            codeNameStatement(QStringLiteral("data_doctor")),
            exactLookupStatement(QStringLiteral("data_depa")),
            exactLookupStatement(QStringLiteral("data_doctor")),
            exactLookupStatement(QStringLiteral("data_yp_x"))};
}

QStringList codeNameItems(Database& db, const QString& table) {
    auto rs = db.query(codeNameStatement(table));
    QStringList items;
    const int n = rs->recordCount();
    for (int row = 0; row < n; ++row) {
        items << codeNameItem(rs->text(row, 0), rs->text(row, 1));
    }
    return items;
}

QStringList fieldValues(Database& db, const Statement& statement, const QString& field) {
    auto rs = db.query(statement);
    QStringList values;
    const int column = rs->columnIndex(field);
    const int n = rs->recordCount();
    // When the field is missing (column -1) the loop never runs and the list is empty, though the
    // query has still run.
    for (int row = 0; row < n && column >= 0; ++row) {
        values << rs->text(row, column);
    }
    return values;
}

std::optional<QString> lookupNameByCode(Database& db, const QString& table, const QString& code) {
    const bool drug = table.compare(u"data_yp_x", Qt::CaseInsensitive) == 0;
    // This text must stay identical to exactLookupStatement's, since codeEntryStatements reports
    // that one as the statement sent.
    const QString sql =
        QStringLiteral("select * from %1\n%2")
            .arg(table, drug ? QStringLiteral("where PYM=:a1") : QStringLiteral("where code=:a1"));
    auto rs = db.query(sql, {{":a1", code}});
    // Only the first row's name is returned; further matching rows are ignored.
    if (rs->isEmpty()) {
        return std::nullopt;
    }
    return rs->text(u"name");
}

}  // namespace orbista
