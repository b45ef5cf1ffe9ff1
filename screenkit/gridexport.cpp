/*
 * Writes the rows a grid or model shows to a CSV file or an xlsx workbook, and wraps that in the
 * export command a screen offers. exportGrid asks for a path and adds ".xlsx" to a name with no
 * suffix. It then calls writeGrid, which chooses CSV by the ".csv" suffix and hands over to
 * writeRows. writeRows fetches every row, resyncs the model's row count, and lets writeSheet send
 * column widths, one caption row and one detail row per visible row to the chosen writer. Only
 * after a write succeeds does exportGrid append a print record and report the count; a ReportError
 * is shown as a warning instead.
 */
#include "screenkit/gridexport.h"

#include "common/prompts.h"
#include "common/resultgrid.h"
#include "common/session.h"
#include "report/csvsheet.h"
#include "report/printrecord.h"
#include "report/reporterror.h"
#include "report/xlsxsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbista {

namespace {

// A grid cell as a sheet takes it: amounts as plain decimals, days and moments in the
// sheet's own forms, so the workbook holds numbers and dates, not the screen's texts.
report::SheetCell sheetCell(const ResultSet& rows, int row, int column, GridColumn::Format format) {
    // A negative result column or a null value gives an empty default cell, whatever the column's
    // format.
    if (column < 0 || rows.isNull(row, column)) {
        return {};
    }
    switch (format) {
        case GridColumn::Format::Money:
            // Money is written with two decimals and typed Amount, so the writer can store it as a
            // number rather than as the grid's display text.
            return {rows.money(row, column).toString(2), report::ValueKind::Amount};
        case GridColumn::Format::Integer:
            return {QString::number(rows.integer(row, column)), report::ValueKind::Integer};
        case GridColumn::Format::Date:
            return {rows.dateTime(row, column).date().toString(QStringLiteral("yyyy-MM-dd")),
                    report::ValueKind::Day};
        case GridColumn::Format::DateTime:
        // Minutes columns fall through to the full date-time form, seconds included.
        case GridColumn::Format::Minutes:
            return {rows.dateTime(row, column).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                    report::ValueKind::Moment};
        case GridColumn::Format::Text:
            break;
    }
    // Text, and any format the switch returns nothing for, takes the result's text with the cell's
    // default kind.
    return {rows.text(row, column)};
}

// Walks the rows in view order and maps each through resultRow, so a sorted grid is written as
// sorted; the count returned is model.rowCount().
int writeSheet(const ResultSetModel& model, report::SheetWriter& out) {
    const QList<GridColumn>& columns = model.columns();
    std::vector<double> widthsMm;
    std::vector<report::SheetCell> captions;
    for (const GridColumn& c : columns) {
        const bool number =
            c.format == GridColumn::Format::Money || c.format == GridColumn::Format::Integer;
        // Widths are in millimetres: 28 for money and integer columns, 36 for every other column.
        widthsMm.push_back(number ? 28.0 : 36.0);
        captions.push_back({c.title});
    }
    // begin must come before any row and finish after the last one; the caption row is always the
    // first row.
    out.begin(widthsMm);
    out.row(report::RowRole::Caption, captions);
    // Dereferenced without a check because writeRows has already returned 0 when the model has no
    // result.
    const ResultSet& rows = *model.result();
    // One cell buffer is reused for every row; each pass overwrites every slot, so no value
    // carries over from the previous row.
    std::vector<report::SheetCell> cells(columns.size());
    for (int view = 0; view < model.rowCount(); ++view) {
        const int row = model.resultRow(view);
        for (int c = 0; c < columns.size(); ++c) {
            cells[c] = sheetCell(rows, row, model.resultColumn(c), columns[c].format);
        }
        out.row(report::RowRole::Detail, cells);
    }
    out.finish();
    return model.rowCount();
}

}  // namespace

int writeGrid(const ResultGrid& grid, const QString& path, const QString& sheetName) {
    // CSV is chosen by a case-insensitive ".csv" suffix, e.g. "Out.CSV"; any other name becomes a
    // workbook.
    return writeRows(*grid.resultModel(), path, sheetName,
                     path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive));
}

int writeRows(ResultSetModel& model, const QString& path, const QString& sheetName, bool csv) {
    if (!model.result()) {
        return 0;
    }
    // Every row is fetched and the model's row count resynced first, so the export holds the whole
    // result and not only the rows fetched so far.
    model.result()->fetchAll();
    model.syncRowCount();
    if (csv) {
        // The writer lives only in this branch; the header's contract is that a failure to write
        // reaches the caller as report::ReportError.
        report::CsvSheetWriter sheet(path);
        return writeSheet(model, sheet);
    }
    report::XlsxSheetWriter xlsx(path, sheetName);
    return writeSheet(model, xlsx);
}

void exportGrid(QWidget* screen, ResultGrid* grid) {
    const QString title = screen->windowTitle();
    const std::optional<QString> chosen = prompter().saveFile(
        screen, QStringLiteral("导出表格"),
        QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"), title + QStringLiteral(".xlsx"));
    if (!chosen) {
        return;
    }
    QString path = *chosen;
    // A name typed with no suffix, e.g. "report", becomes "report.xlsx"; a name with any other
    // suffix is kept and still written as a workbook.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
    }
    int rows = 0;
    try {
        rows = writeGrid(*grid, path, title);
    } catch (const report::ReportError& e) {
        prompter().messageBox(screen, e.message(), QStringLiteral("导出表格"), PromptIcon::Warning,
                              PromptButtons::Ok);
        return;
    }
    report::PrintRecord record;
    record.operatorName = Session::current().operatorName;
    // The screen is recorded by its class name without namespaces: section on ':' keeps the last
    // part, so "orbista::Foo" gives "Foo".
    record.screen = QString::fromLatin1(screen->metaObject()->className()).section(u':', -1);
    record.printout = QStringLiteral("表格 ") + grid->objectName();
    // The filters come from the screen's "printFilters" property, which QueryScreen keeps set to
    // the period its pickers show; each value is stored as text.
    const QVariantMap filters = screen->property("printFilters").toMap();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        record.filters.insert(it.key(), it.value().toString());
    }
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    record.output = (csv ? QStringLiteral("csv: ") : QStringLiteral("xlsx: ")) +
                    QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QString told = QStringLiteral("已导出 %1 行：%2").arg(rows).arg(QDir::toNativeSeparators(path));
    // A non-empty return means the record could not be kept; that text is added to the success
    // message instead of failing the export.
    if (const QString unrecorded = report::appendPrintRecord(record); !unrecorded.isEmpty()) {
        told += u'\n' + unrecorded;
    }
    prompter().messageBox(screen, told, QStringLiteral("导出表格"), PromptIcon::Information,
                          PromptButtons::Ok);
}

}  // namespace orbista
