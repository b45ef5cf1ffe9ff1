/*
 * Writes a grid's rows to a file the user picks: CSV when the name ends in .csv, otherwise an xlsx
 * workbook through libxlsxwriter. writeGrid reads the whole result first, and both writers then
 * walk the model's view rows, so the file keeps the grid's sort, titles and column formats. Write
 * failures are thrown as report::ReportError, which exportGrid shows before it stops. On success
 * exportGrid appends a print record with the operator, screen, filters and output path, then
 * reports how many rows were written.
 */
#include "gridexport.h"

#include "printrecord.h"
#include "prompts.h"
#include "reporterror.h"
#include "resultgrid.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace orbista {

namespace {

QString cannotWrite(const QString& path) {
    return QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(path));
}

// Quotes a field only when it holds a comma, quote or line break, and doubles inner quotes: a"b,c
// becomes "a""b,c".
QString csvField(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r')) {
        return value;
    }
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Removes the characters a sheet name may not hold and keeps at most 31 characters; an empty name
// becomes Sheet1.
QString sheetNameFrom(const QString& wanted) {
    QString name = wanted;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) {
        name.remove(bad);
    }
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// Seconds are whole; milliseconds are dropped.
lxw_datetime excelTime(const QDateTime& at) {
    return {at.date().year(), at.date().month(),  at.date().day(),
            at.time().hour(), at.time().minute(), static_cast<double>(at.time().second())};
}

int writeCsv(const ResultSetModel& model, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw report::ReportError(cannotWrite(path) + QStringLiteral("：") + file.errorString());
    }
    // Each line is joined with commas, ended with CRLF and written as UTF-8; a short write throws.
    const auto put = [&file, &path](const QStringList& fields) {
        const QByteArray line = (fields.join(u',') + QStringLiteral("\r\n")).toUtf8();
        if (file.write(line) != line.size()) {
            throw report::ReportError(cannotWrite(path) + QStringLiteral("：") +
                                      file.errorString());
        }
    };
    file.write("\xEF\xBB\xBF");
    const QList<GridColumn>& columns = model.columns();
    QStringList captions;
    for (const GridColumn& c : columns) {
        captions << csvField(c.title);
    }
    put(captions);
    const ResultSet& rows = *model.result();
    for (int view = 0; view < model.rowCount(); ++view) {
        const int row = model.resultRow(view);
        QStringList fields;
        for (int c = 0; c < columns.size(); ++c) {
            const int column = model.resultColumn(c);
            if (column < 0 || rows.isNull(row, column)) {
                fields << QString();
            } else if (columns[c].format == GridColumn::Format::Money) {
                // Money skips csvField, because two decimals without grouping hold no comma.
                fields << rows.money(row, column).toString(2);  // a number, not "1,234.50"
            } else {
                // Other formats take the grid's display text, so dates read as they do in the
                // grid.
                fields << csvField(ResultSetModel::display(rows, row, column, columns[c].format));
            }
        }
        put(fields);
    }
    if (!file.flush()) {
        throw report::ReportError(cannotWrite(path) + QStringLiteral("：") + file.errorString());
    }
    return model.rowCount();
}

// Rows go out strictly top to bottom, each once, which the constant_memory mode below requires.
int writeXlsx(const ResultSetModel& model, const QString& path, const QString& sheetName) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        throw report::ReportError(cannotWrite(path));
    }
    const QByteArray sheetUtf8 = sheetNameFrom(sheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetUtf8.constData());
    lxw_format* caption = workbook_add_format(book);
    format_set_bold(caption);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "yyyy-mm-dd");
    lxw_format* moment = workbook_add_format(book);
    format_set_num_format(moment, "yyyy-mm-dd hh:mm:ss");

    const QList<GridColumn>& columns = model.columns();
    for (int c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        const bool number = columns[c].format == GridColumn::Format::Money ||
                            columns[c].format == GridColumn::Format::Integer;
        worksheet_set_column(sheet, col, col, number ? 14 : 18, nullptr);
        // Captions go in row 0 in bold; data starts at row 1, so view row v lands on sheet row v +
        // 1.
        worksheet_write_string(sheet, 0, col, columns[c].title.toUtf8().constData(), caption);
    }
    const ResultSet& rows = *model.result();
    for (int view = 0; view < model.rowCount(); ++view) {
        const int row = model.resultRow(view);
        const auto out = static_cast<lxw_row_t>(view + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const int column = model.resultColumn(c);
            const auto col = static_cast<lxw_col_t>(c);
            // Null cells and missing columns are left blank, with no empty string written.
            if (column < 0 || rows.isNull(row, column)) {
                continue;
            }
            switch (columns[c].format) {
                case GridColumn::Format::Money:
                    worksheet_write_number(sheet, out, col, rows.money(row, column).toDouble(),
                                           amount);
                    break;
                case GridColumn::Format::Integer:
                    worksheet_write_number(sheet, out, col,
                                           static_cast<double>(rows.integer(row, column)), nullptr);
                    break;
                case GridColumn::Format::Date: {
                    lxw_datetime at = excelTime(rows.dateTime(row, column));
                    worksheet_write_datetime(sheet, out, col, &at, day);
                    break;
                }
                // Minutes cells use the format with seconds too.
                case GridColumn::Format::DateTime:
                case GridColumn::Format::Minutes: {
                    lxw_datetime at = excelTime(rows.dateTime(row, column));
                    worksheet_write_datetime(sheet, out, col, &at, moment);
                    break;
                }
                case GridColumn::Format::Text:
                    worksheet_write_string(sheet, out, col,
                                           rows.text(row, column).toUtf8().constData(), nullptr);
                    break;
            }
        }
    }
    // The workbook is written out on close, so a failure here means the file was not completed.
    if (workbook_close(book) != LXW_NO_ERROR) {
        throw report::ReportError(cannotWrite(path));
    }
    return model.rowCount();
}

}  // namespace

// Reads every row and tells the model before writing, so the file holds the whole result and not
// only the rows fetched while scrolling. With no result, nothing is written and 0 is returned.
int writeGrid(const ResultGrid& grid, const QString& path, const QString& sheetName) {
    ResultSetModel& model = *grid.resultModel();
    if (!model.result()) {
        return 0;
    }
    model.result()->fetchAll();
    model.syncRowCount();
    // Any name not ending in .csv, whatever its suffix, is written as xlsx.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
               ? writeCsv(model, path)
               : writeXlsx(model, path, sheetName);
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
    // A name without a suffix gets .xlsx, matching the default filter.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
    }
    int rows = 0;
    // Only ReportError is caught; its message is shown and no print record is kept.
    try {
        rows = writeGrid(*grid, path, title);
    } catch (const report::ReportError& e) {
        prompter().messageBox(screen, e.message(), QStringLiteral("导出表格"), PromptIcon::Warning,
                              PromptButtons::Ok);
        return;
    }
    report::PrintRecord record;
    record.operatorName = Session::current().operatorName;
    // The class name without its namespace: the part after the last colon.
    record.screen = QString::fromLatin1(screen->metaObject()->className()).section(u':', -1);
    record.printout = QStringLiteral("表格 ") + grid->objectName();
    // Filters the screen publishes in its printFilters property are copied as text.
    const QVariantMap filters = screen->property("printFilters").toMap();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        record.filters.insert(it.key(), it.value().toString());
    }
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    record.output = (csv ? QStringLiteral("csv: ") : QStringLiteral("xlsx: ")) +
                    QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QString told = QStringLiteral("已导出 %1 行：%2").arg(rows).arg(QDir::toNativeSeparators(path));
    // When the record cannot be appended, that message is added below the success line instead of
    // replacing it.
    if (const QString unrecorded = report::appendPrintRecord(record); !unrecorded.isEmpty()) {
        told += u'\n' + unrecorded;
    }
    prompter().messageBox(screen, told, QStringLiteral("导出表格"), PromptIcon::Information,
                          PromptButtons::Ok);
}

}  // namespace orbista
