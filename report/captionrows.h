#pragma once

#include "report/reportlayout.h"

namespace orbista::report {

// Where the caption rows of a layout's table are: the ruled rows at the foot of its column
// header band (the whole band when it has none, or texts outside them), or, in a layout
// without one, the ruled rows at the foot of its title band (a title, its period line, then
// the captions, all in one band). Pages after the first repeat captions under a title above
// the rows, and an export writes them as its caption rows; what a column header band holds
// above them (a title, a period) prints on every page like a page header.
struct CaptionRows {
    const Band* band = nullptr;  // none when the layout has no table captions
    double topMm = 0;            // where they begin within that band
};

CaptionRows captionRowsOf(const ReportLayout& layout);

// Whether `item` of the band `rows` names belongs to the caption rows.
bool isCaption(const CaptionRows& rows, const Band& band, const ReportItem& item);

}  // namespace orbista::report
