/*
 * Reads the lines behind a shown figure and builds the filters that pick them. readLines runs the
 * request's statement, fetches every row and sums the amount column. groupOf takes a figure row's
 * picking values, and sameGroup turns one of them into an and-clause for the lines statement.
 */
#include "db/drill.h"

#include "db/database.h"
#include "db/resultset.h"

namespace orbista {

Lines readLines(Database& db, const LinesRequest& request) {
    Lines lines;
    lines.rows = db.query(request.lines);
    // Fetching everything first lets the count and the summing loop cover every row.
    lines.rows->fetchAll();
    lines.count = lines.rows->recordCount();
    const int amount = lines.rows->columnIndex(request.amountColumn);
    // A negative index means no such column, so nothing is summed.
    if (amount < 0) {
        throw DbError(QStringLiteral("明细没有金额列 ") + request.amountColumn);
    }
    for (int row = 0; row < lines.count; ++row) {
        lines.sum += lines.rows->money(row, amount);
    }
    return lines;
}

std::optional<QVariantMap> groupOf(const ResultSet& rows, int row, const QStringList& columns) {
    QVariantMap group;
    for (const QString& column : columns) {
        const int c = rows.columnIndex(column);
        if (c < 0) {
            return std::nullopt;
        }
        // A null cell is kept as an empty QVariant, which sameGroup turns into an is null test.
        group.insert(column, rows.isNull(row, c) ? QVariant() : rows.value(row, c));
    }
    return group;
}

Statement sameGroup(const QVariantMap& group, const QString& key, const QString& column,
                    const QString& param) {
    // A key the group lacks adds no condition, so the lines span the whole period.
    if (!group.contains(key)) {
        return {};
    }
    const QVariant value = group.value(key);
    if (value.isNull()) {
        return {QStringLiteral(" and (%1 is null)").arg(column), {}};
    }
    return {QStringLiteral(" and (%1=%2)").arg(column, param), {{param, value}}};
}

// A sum of 12.34 and a figure of 12.3 agree at one decimal, since both round to 12.3.
bool Lines::agreesWith(Money figure, int decimals) const {
    return sum.rounded(decimals) == figure.rounded(decimals);
}

}  // namespace orbista
