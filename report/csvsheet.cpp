/*
 * Writes each exported row straight to a CSV file, raising ReportError with the file's name when
 * opening, writing or flushing fails.
 */
#include "report/csvsheet.h"

#include "report/reporterror.h"

#include <QFileInfo>

namespace orbista::report {

namespace {

// A field is quoted only when it holds a comma, quote, CR or LF, with inner quotes doubled: a"b,c
// becomes "a""b,c".
QString csvField(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r')) {
        return value;
    }
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

CsvSheetWriter::CsvSheetWriter(const QString& path) : path_(path), file_(path) {}

void CsvSheetWriter::put(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size()) {
        throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
    }
}

// Column widths play no part in CSV; Truncate replaces any earlier file at the path.
void CsvSheetWriter::begin(const std::vector<double>&) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
    }
    put("\xEF\xBB\xBF");
}

// The role is ignored, so captions, details and totals are written alike.
void CsvSheetWriter::row(RowRole, const std::vector<SheetCell>& cells) {
    QString line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            line += u',';
        }
        line += csvField(cells[k].text);
    }
    line += QStringLiteral("\r\n");
    put(line.toUtf8());
}

void CsvSheetWriter::finish() {
    // A failed flush is reported before close, which would otherwise hide it.
    if (!file_.flush()) {
        throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
    }
    file_.close();
}

}  // namespace orbista::report
