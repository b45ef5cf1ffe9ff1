#pragma once

#include <QString>

class QWidget;

namespace orbista {

class ResultGrid;
class ResultSetModel;

// Writes what a grid shows, in the order it shows it, as a spreadsheet: the captions, then
// the rows; amounts are numbers shown #,##0.00, days are dates, codes stay text. ".csv" writes
// CSV (UTF-8 for spreadsheet programs), anything else an .xlsx workbook. Throws
// report::ReportError naming the file when it cannot be written; returns the rows written.
int writeGrid(const ResultGrid& grid, const QString& path, const QString& sheetName);
// The same for a model no grid shows (the command line's lines), as CSV or as a workbook
// whatever the file is called.
int writeRows(ResultSetModel& model, const QString& path, const QString& sheetName, bool csv);

// "导出表格…" of a screen's grid: asks where, writes it, tells how many rows went where and
// appends the export to the print record.
void exportGrid(QWidget* screen, ResultGrid* grid);

}  // namespace orbista
