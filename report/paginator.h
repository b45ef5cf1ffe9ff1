#pragma once

#include "report/reportpage.h"

#include <QDateTime>

namespace orbista::report {

// Room between a framed item's rules and its text, on its framed left and right sides (on
// both, for centred text).
constexpr double kCellPaddingMm = 1.0;

struct PaginationOptions {
    // The moment system date and time items print; one value for the whole document.
    QDateTime now = QDateTime::currentDateTime();
    // Texts made to fit their frames (a smaller font, lines, a cut). Exports, which keep every
    // text whole and draw none, leave it off: measuring texts is most of laying them out.
    bool fitTexts = true;
};

// Lays a report out page by page from its bound result set:
//  - the title once at the top of the first page; page header and column header at the top
//    of every page; page footer at the bottom of every page, the last included;
//  - one detail band per row, flowing onto new pages; a band that does not fit below the
//    rows moves to the next page (at least one row goes on each page whatever its height);
//  - the summary once after the last row, on a new page when it does not fit;
//  - an empty result still gives one page with title, headers and summary (unless the
//    layout says not to print when empty: then there are no pages);
//  - captions that end a title band, in a layout without a column header, repeat at the top
//    of later pages (captionrows.h);
//  - a layout that prints no page number gets "第 N 页 共 M 页" centred in its page footer,
//    or in the bottom margin when it has none.
// A framed item's text keeps kCellPaddingMm from the rules on its left and right: its
// PageText rectangle is the item's rectangle less that padding, while the frame keeps the
// item's own rectangle. No text is wider than that rectangle: what would be is made to fit
// (textfit.h), the page keeping the whole text for exports. Fields and expressions of money
// without a mask print grouped with two decimals ("1,234.50"); a mask prints as it says.
// Expressions total over the rows printed so far; print-time handlers run as their item is
// placed; "page N of M" texts are filled once the page count is known. The result set is
// walked from its first row and left at its end. Throws ReportError for a column the result
// lacks or an expression that does not parse; a handler's exceptions pass through.
ReportDocument paginate(const ReportLayout& layout, const PaginationOptions& options = {});

// Takes a document's pages one at a time, as they are laid out.
class PageReceiver {
  public:
    virtual ~PageReceiver() = default;
    // Before the first page: the document without its pages, and how many there will be.
    virtual void begin(const ReportDocument& outline, int pageCount) = 0;
    virtual void page(Page&& page) = 0;
    // After the last page.
    virtual void finish() = 0;
};

// The same pages as paginate(), handed over one at a time and not kept, so the memory a
// document takes does not grow with its pages. The page breaks, and so the page count, are
// found first from the band heights and the number of rows. Returns the page count.
int paginateInto(const ReportLayout& layout, PageReceiver& receiver,
                 const PaginationOptions& options = {});

}  // namespace orbista::report
