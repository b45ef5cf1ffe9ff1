/*
 * Reads the fee-group names of a cross table from its result's "name1" … "nameN" column captions,
 * and places the run-time caption, field and sum items for those groups on a layout. groupNamesOf
 * walks the numbered columns in order. buildCrossTabColumns first clears what an earlier build
 * added, so building again for another period replaces the columns instead of adding to them.
 */
#include "report/crosstabcolumns.h"

#include "db/resultset.h"
#include "report/reportlayout.h"

namespace orbista::report {

namespace {

// An existing band is returned with its own height; heightPx is only used, converted to
// millimetres, when the band has to be created.
Band& bandOrDefault(ReportLayout& layout, BandKind kind, double heightPx) {
    if (Band* existing = layout.findBand(kind)) {
        return *existing;
    }
    return layout.band(kind, pxToMm(heightPx));
}

}  // namespace

std::optional<QStringList> groupNamesOf(const ResultSet& rows) {
    QStringList names;
    // Probes name1, name2, … until columnIndex reports a missing column, so a gap ends the list:
    // with name1 and name3 only, just name1's caption is taken.
    for (int k = 1;; ++k) {
        const int column = rows.columnIndex(QStringLiteral("name") + QString::number(k));
        if (column < 0) {
            break;
        }
        const std::optional<QString> caption = rows.columnCaption(column);
        // One uncaptioned column discards the whole list rather than leaving a hole in it.
        if (!caption) {
            return std::nullopt;
        }
        names << *caption;
    }
    // A result without any name1 column also yields nullopt.
    if (names.isEmpty()) {
        return std::nullopt;
    }
    return names;
}

void buildCrossTabColumns(ReportLayout& layout, const CrossTabColumns& columns) {
    using namespace crosstab;
    layout.removeRuntimeItems();
    // Heights of the classic cross-table layout when a screen did not lay the bands out.
    Band& header = bandOrDefault(layout, BandKind::ColumnHeader, 31);
    Band& detail = bandOrDefault(layout, BandKind::Detail, 34);
    Band& summary = bandOrDefault(layout, BandKind::Summary, 35);

    auto styled = [](ReportItem& item) -> ReportItem& { return item.font(kFontFamily, kFontSize); };

    styled(header.runtimeLabel(columns.firstCaption, kHeadingX, kTop));
    styled(detail.runtimeField(columns.nameColumn, kHeadingX, kTop));

    const auto n = static_cast<int>(columns.groupNames.size());
    // With three groups the groups sit at 100, 200 and 300 and the total at 100 × 3 + 200 = 500.
    const int totalX = kGroupStep * n + kTotalAfterGroups;
    styled(header.runtimeLabel(QStringLiteral("总计"), totalX, kTop));
    // Only the detail total takes the caller's mask; its sum on the summary band always uses
    // kMask.
    styled(detail.runtimeField(QStringLiteral("total"), totalX, kTop))
        .mask(columns.totalMask.isEmpty() ? kMask : columns.totalMask);
    styled(summary.runtimeExpression(QStringLiteral("sum(total)"), totalX, kTop)).mask(kMask);

    // k counts from 1 so the field names match the result's name1 … nameN while groupNames is read
    // from index 0.
    for (int k = 1; k <= n; ++k) {
        const int x = kGroupStep * k;
        const QString column = QStringLiteral("name") + QString::number(k);
        styled(header.runtimeLabel(columns.groupNames[k - 1], x, kTop));
        styled(detail.runtimeField(column, x, kTop)).mask(kMask);
        styled(summary.runtimeExpression(QStringLiteral("sum(") + column + u')', x, kTop))
            .mask(kMask);
    }
}

}  // namespace orbista::report
