#pragma once

#include "report/paginator.h"
#include "report/reportpage.h"
#include "report/sheetwriter.h"

#include <memory>
#include <vector>

namespace orbista::report {

// A printout as a spreadsheet sees it, made from its laid-out pages:
//  - the title: the first line of the title (or page header) texts, else the layout's title;
//  - the run-time texts of the first page's title and page header (period, maker), a line each;
//  - the table's caption rows, once, each caption in the column it stands over;
//  - every printed detail line, each text in its column, typed (amounts, counts, days);
//  - the summary's lines, typed the same way.
// Page footers and what later pages repeat are left out. The table's columns are those of the
// detail band and of the lowest caption line, left to right; a line whose texts do not sit one to a
// column (a maker line) has its texts in consecutive cells instead. Texts are whole even where a
// page cut them.
//
// Bands go in one at a time, as pagination places them, and rows leave as soon as the
// columns are known: nothing but the lines before the first detail line is held.
class PrintedSheet {
  public:
    PrintedSheet(SheetWriter& out, QString documentTitle);

    // One placed band's texts (all of one bandSerial), on page `pageNumber`.
    void add(std::vector<PageText> texts, int pageNumber);
    // Every band of one page, in the order they were placed.
    void addPage(const Page& page);
    void addPage(Page&& page);
    void finish();

  private:
    struct Column {
        double left = 0;
        double right = 0;
    };
    using Line = std::vector<PageText>;

    std::vector<Column> lowestCaptions() const;
    void start(const std::vector<Column>& columns);
    void write(BandKind band, const Line& line);
    void writeCaptions(const Line& line);
    void writeFigures(RowRole role, const Line& line);
    std::vector<SheetCell> inOrder(const Line& line, bool typed) const;
    int columnOf(const PageText& text, bool byLeft = false) const;
    int spanOf(int column, double right) const;

    SheetWriter& out_;
    QString documentTitle_;
    std::vector<Column> columns_;
    bool started_ = false;
    bool titled_ = false;
    std::vector<std::pair<BandKind, Line>> waiting_;  // lines before the columns are known
};

// Writes every band of `document` through a PrintedSheet.
void writePrintedSheet(const ReportDocument& document, SheetWriter& out);

// Writes pages through a PrintedSheet as pagination hands them over, keeping none.
class SheetPages : public PageReceiver {
  public:
    explicit SheetPages(SheetWriter& out) : out_(out) {}

    void begin(const ReportDocument& outline, int pageCount) override;
    void page(Page&& page) override;
    void finish() override;

  private:
    SheetWriter& out_;
    std::unique_ptr<PrintedSheet> sheet_;
};

}  // namespace orbista::report
