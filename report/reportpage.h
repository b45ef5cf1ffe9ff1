#pragma once

#include "report/reportlayout.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <cstdint>

#include <memory>
#include <vector>

namespace orbista::report {

// Laid-out pages as plain data: what to draw where, in millimetres from the paper's top
// left corner. Preview, printer, PDF and images all paint from these.

// What a printed text stands for, so an export can give a spreadsheet cell its type.
enum class ValueKind : std::uint8_t {
    Text,
    Integer,  // a count
    Amount,   // money and other decimal figures
    Day,      // "yyyy-mm-dd"
    Moment,   // a day with its time
};

struct PageText {
    // mm; the frame the text keeps inside. For items sized to their text the width runs to
    // the paper's edge; in a ruled cell it is the cell less its padding.
    QRectF rect;
    // As drawn: what did not fit its frame is shrunk (see `font`), broken into lines with
    // "\n" or cut short with "…".
    QString text;
    int font = 0;  // index into PageStyle::fonts
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString item;  // name of the layout item it came from; empty for unnamed items
    // The whole text where the drawn one had to be changed to fit; empty when it is `text`.
    QString whole;
    // The part of the page it belongs to: its band, except that a table's caption rows count
    // as the column header wherever they print and what a column header holds above them
    // (a title, a period) as the page header.
    BandKind band = BandKind::Detail;
    int bandSerial = 0;  // counts the bands placed in the document: one value per placement
    ValueKind kind = ValueKind::Text;
    int row = -1;  // the bound result's row a detail band printed; -1 in other bands

    const QString& wholeText() const { return whole.isEmpty() ? text : whole; }
};

struct PageLine {
    QLineF line;  // mm
    double widthMm = 0.2;
};

struct PageFrame {
    QRectF rect;  // mm
    double widthMm = 0.2;
};

// What every page of one document shares.
struct PageStyle {
    QSizeF paperMm;  // as printed, orientation applied
    Orientation orientation = Orientation::Portrait;
    std::vector<FontSpec> fonts;
};

struct Page {
    std::shared_ptr<const PageStyle> style;
    int number = 0;  // 1-based
    std::vector<PageFrame> frames;
    std::vector<PageLine> lines;
    std::vector<PageText> texts;
};

struct ReportDocument {
    QString title;
    int zoomPercent = 100;
    std::shared_ptr<const PageStyle> style;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace orbista::report
