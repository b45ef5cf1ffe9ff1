#pragma once

#include "report/reportpage.h"

#include <QString>

#include <vector>

namespace orbista::report {

// What a row of an exported printout is.
enum class RowRole { Title, Info, Caption, Detail, Summary };

// One cell: the printed text, what it stands for, and how many columns it spans (a caption
// over several columns; the cells it covers stay blank).
struct SheetCell {
    QString text;
    ValueKind kind = ValueKind::Text;
    int span = 1;
};

// Receives an exported printout row by row, in order, so that a sheet of any length is
// written without holding it: begin once, any number of rows, then finish. Every function
// throws ReportError when the file cannot be written.
class SheetWriter {
  public:
    virtual ~SheetWriter() = default;
    // The table's columns, left to right: their printed widths in millimetres.
    virtual void begin(const std::vector<double>& columnWidthsMm) = 0;
    // Cells from the first column on, one a column; an empty text leaves its cell blank.
    virtual void row(RowRole role, const std::vector<SheetCell>& cells) = 0;
    virtual void finish() = 0;
};

}  // namespace orbista::report
