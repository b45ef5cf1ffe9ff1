#include "report/captionrows.h"

#include <QRectF>

#include <limits>
#include <optional>

namespace orbista::report {

namespace {

constexpr double kSlackMm = 0.01;

// Geometry in the band's millimetres, whatever unit the item was made in.
QRectF mmRect(const ReportItem& item) {
    if (item.unit() == Unit::Px) {
        return {pxToMm(item.x()), pxToMm(item.y()), pxToMm(item.width()), pxToMm(item.height())};
    }
    return {item.x(), item.y(), item.width(), item.height()};
}

bool isRuled(const ReportItem& item) {
    return item.kind() == ItemKind::Shape ? item.shapeKind() == ShapeKind::Rectangle
                                          : item.frameSides() != Side::None;
}

bool contains(const QRectF& outer, const QRectF& inner) {
    return outer.adjusted(-kSlackMm, -kSlackMm, kSlackMm, kSlackMm).contains(inner);
}

// The top of the ruled block at the foot of a title band: every ruled item from there down,
// and no unruled text below that top unless a ruled cell holds it (a corner caption in a
// boxed heading). A band without ruled items has none.
std::optional<double> ruledFootTop(const Band& title) {
    double top = std::numeric_limits<double>::max();
    for (const auto& item : title.items()) {
        if (isRuled(*item)) {
            top = std::min(top, mmRect(*item).top());
        }
    }
    if (top == std::numeric_limits<double>::max()) {
        return std::nullopt;
    }
    for (const auto& item : title.items()) {
        const QRectF r = mmRect(*item);
        if (isRuled(*item) || item->kind() == ItemKind::Shape || r.bottom() <= top + kSlackMm) {
            continue;
        }
        bool held = false;
        for (const auto& cell : title.items()) {
            held = held || (isRuled(*cell) && contains(mmRect(*cell), r));
        }
        if (!held) {
            return std::nullopt;
        }
    }
    return top;
}

}  // namespace

CaptionRows captionRowsOf(const ReportLayout& layout) {
    if (const Band* header = layout.findBand(BandKind::ColumnHeader)) {
        return {header, ruledFootTop(*header).value_or(0)};
    }
    const Band* title = layout.findBand(BandKind::Title);
    const Band* detail = layout.findBand(BandKind::Detail);
    if (!title || !detail || detail->items().empty()) {
        return {};
    }
    if (const auto top = ruledFootTop(*title)) {
        return {title, *top};
    }
    return {};
}

bool isCaption(const CaptionRows& rows, const Band& band, const ReportItem& item) {
    return rows.band == &band && mmRect(item).top() >= rows.topMm - kSlackMm;
}

}  // namespace orbista::report
