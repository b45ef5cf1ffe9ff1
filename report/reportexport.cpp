/*
 * Both exports feed the printed document through writePrintedSheet into a sheet writer: a CSV
 * file, or a workbook whose sheet takes the document title.
 */
#include "report/reportexport.h"

#include "report/csvsheet.h"
#include "report/printedsheet.h"
#include "report/xlsxsheet.h"

namespace orbista::report {

void exportCsv(const ReportDocument& document, const QString& path) {
    CsvSheetWriter out(path);
    writePrintedSheet(document, out);
}

void exportXlsx(const ReportDocument& document, const QString& path) {
    XlsxSheetWriter out(path, document.title);
    writePrintedSheet(document, out);
}

}  // namespace orbista::report
