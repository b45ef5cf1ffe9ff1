#pragma once

#include "report/reportpage.h"

#include <QString>

namespace orbista::report {

// Exports of a printout for the operator's own spreadsheets: the printout itself, as its
// pages show it (see printedsheet.h): title, run-time texts, captions, the printed rows and
// the summary. Both throw ReportError when the file cannot be written.

// CSV in UTF-8 with a byte-order mark, every cell the text as printed.
void exportCsv(const ReportDocument& document, const QString& path);

// An .xlsx workbook of one sheet named after the printout; amounts, counts and days typed.
void exportXlsx(const ReportDocument& document, const QString& path);

}  // namespace orbista::report
