/*
 * Writes a one-sheet .xlsx workbook from rows handed in one at a time. begin checks that the
 * target can be created and opens a temporary file. Each row call turns its cells into sheet XML
 * and appends it there, deciding for each cell whether the printed text becomes a number, a date
 * serial or text. finish then builds the zip: the fixed package parts and styles, then the sheet.
 * Its head is made only then, because the frozen rows and column widths are known by that point,
 * and it is followed by the spooled rows and the merged ranges gathered along the way.
 */
#include "report/xlsxsheet.h"

#include "db/money.h"
#include "report/reporterror.h"
#include "report/zipwriter.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <optional>

namespace orbista::report {

namespace {

// Cell styles, in the order styles.xml lists them.
enum Style { kPlain, kTitle, kCaption, kAmount, kDay, kMoment, kSumText, kSumAmount };

// Spreadsheet column widths count characters of the default font, about 2 mm each.
constexpr double kMmPerCharacter = 2.0;
// Width, in characters, given to a column whose millimetre width is zero or negative.
constexpr double kDefaultWidth = 14;
// Rows are copied from the temporary file into the zip 1 MiB at a time, so a large sheet never
// sits whole in memory.
constexpr qint64 kCopyChunk = 1 << 20;
// Spreadsheet day 0, so "1900-01-01" counts as day 2.
const QDate kSerialDayZero(1899, 12, 30);

// Declares the package's parts: workbook, one worksheet and styles. Cells use inline strings, so
// no shared-strings part is listed.
const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

// Points the package at xl/workbook.xml as its main document.
const char kPackageRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// Links the workbook to its only sheet (rId1, the id workbook.xml gives it) and to the styles.
const char kWorkbookRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// 宋体 11 as a Chinese spreadsheet program has it; #,##0.00 is built-in number format 4.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/>)"
    R"(<numFmt numFmtId="165" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/></numFmts>)"
    R"(<fonts count="3">)"
    R"(<font><sz val="11"/><name val="宋体"/><charset val="134"/></font>)"
    R"(<font><b/><sz val="14"/><name val="宋体"/><charset val="134"/></font>)"
    R"(<font><b/><sz val="11"/><name val="宋体"/><charset val="134"/></font>)"
    R"(</fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="8">)"
    R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center"/></xf>)"
    R"(<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>)"
    R"(<xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="4" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyNumberFormat="1"/>)"
    R"(</cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// Column letters for a 0-based index, built from the last letter backwards: 0 gives "A" and 25
// gives "Z". For 26, n = 27 gives 'A' from (27-1)%26 = 0, then n = 1 gives another 'A', so the
// result is "AA".
QString columnName(int column) {
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

// Escapes what would break element text or a double-quoted attribute. A single quote passes as it
// is, because every attribute written here uses double quotes.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                // XML takes no control characters but tab and line breaks.
                if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') {
                    out += c;
                }
        }
    }
    return out;
}

// An inline-string cell, so the text needs no shared-strings table.
QString textCell(const QString& ref, const QString& text, int style) {
    // Adds xml:space="preserve" only when the text has leading or trailing blanks, so readers keep
    // them: "  x" gets it, "a b" does not.
    const QString space =
        text.trimmed() == text ? QString() : QStringLiteral(" xml:space=\"preserve\"");
    return QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t%3>%4</t></is></c>")
        .arg(ref, style ? QStringLiteral(" s=\"%1\"").arg(style) : QString(), space, escaped(text));
}

// value is already plain decimal text, such as "1234.5" or a date serial, so it goes in unescaped.
QString numberCell(const QString& ref, const QString& value, int style) {
    return QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>")
        .arg(ref, style ? QStringLiteral(" s=\"%1\"").arg(style) : QString(), value);
}

// The number a printed figure stands for, as exact decimal text ("1,234.50" gives "1234.5").
std::optional<QString> figureValue(const QString& printed) {
    const QString text = printed.trimmed();
    // Only digits, commas, points and minus signs qualify: "￥12" or "12%" stays text and never
    // reaches Money::parse.
    for (const QChar c : text) {
        if (!c.isDigit() && c != u',' && c != u'.' && c != u'-') {
            return std::nullopt;
        }
    }
    const std::optional<Money> value = Money::parse(text);
    if (!value) {
        return std::nullopt;
    }
    return value->toGeneralString();
}

// The number of `count` digits at `at`, or -1: dates and times as printed, read without
// Qt's general date parser, which takes longer than the rest of a row.
int digits(QStringView text, qsizetype at, int count) {
    // Callers check the length before calling. The first non-digit gives -1, and "07" gives 7.
    int value = 0;
    for (int k = 0; k < count; ++k) {
        const QChar c = text[at + k];
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of `text`.
QDate dayAt(QStringView text) {
    // The length check comes first so that indexes up to 9 are in range. An impossible day such as
    // 2023-02-30 passes the digit checks but gives an invalid QDate, which callers treat as not a
    // date.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') {
        return {};
    }
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// Days count from 1899-12-30 in spreadsheets; a time is the part of the day gone.
std::optional<QString> serialValue(const QString& printed, bool withTime) {
    const QStringView text = QStringView(printed).trimmed();
    const QDate day = dayAt(text);
    // The exact length rules out trailing text: "2024-01-02x", or a moment where only a day is
    // wanted, stays text.
    if (!day.isValid() || text.size() != (withTime ? 19 : 10)) {
        return std::nullopt;
    }
    if (!withTime) {
        // For example, "1900-01-01" gives "2".
        return QString::number(kSerialDayZero.daysTo(day));
    }
    // Separators must sit at fixed places, so only "yyyy-MM-dd hh:mm:ss" qualifies; a "T" between
    // date and time, or missing seconds, leaves the cell as text.
    if (text[10] != u' ' || text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    const int hours = digits(text, 11, 2);
    const int minutes = digits(text, 14, 2);
    const int secondsOfMinute = digits(text, 17, 2);
    // The digit checks alone would accept "25:61:99", so the ranges are checked here.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || secondsOfMinute < 0 ||
        secondsOfMinute > 59) {
        return std::nullopt;
    }
    const int seconds = hours * 3600 + minutes * 60 + secondsOfMinute;
    const auto days = static_cast<double>(kSerialDayZero.daysTo(day));
    // Eight decimals resolve well under a second, since one second is about 0.0000116 of a day.
    // Trailing zeros and a bare point are then trimmed: "1900-01-01 12:00:00" gives "2.50000000",
    // trimmed to "2.5", and midnight gives "2".
    QString value = QString::number(days + seconds / 86400.0, 'f', 8);
    while (value.endsWith(u'0')) {
        value.chop(1);
    }
    if (value.endsWith(u'.')) {
        value.chop(1);
    }
    return value;
}

// Sheet names may not hold these characters and stop at 31 characters. Trimming after the cut
// drops any blank the cut left at the end, and a name left empty becomes "Sheet1".
QString sheetNameFrom(const QString& wanted) {
    QString name = wanted;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) {
        name.remove(bad);
    }
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

}  // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString& path, const QString& sheetName)
    : path_(path), sheetName_(sheetNameFrom(sheetName)) {}

void XlsxSheetWriter::fail() const {
    throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
}

// A short write to the temporary file counts as failure and is reported under the target file's
// name.
void XlsxSheetWriter::put(const QByteArray& bytes) {
    if (rows_.write(bytes) != bytes.size()) {
        fail();
    }
}

void XlsxSheetWriter::begin(const std::vector<double>& columnWidthsMm) {
    // Find out now, not after every row, when the file cannot be made.
    QFile probe(path_);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail();
    }
    // The probe leaves an empty file; ZipWriter truncates it again in finish and writes the
    // workbook over it.
    probe.close();
    // Rows spool to this temporary file, which stays open until finish reads it back.
    if (!rows_.open()) {
        throw ReportError(QStringLiteral("无法建立临时文件"));
    }
    widths_ = columnWidthsMm;
}

void XlsxSheetWriter::row(RowRole role, const std::vector<SheetCell>& cells) {
    // Rows are numbered from 1, as the sheet counts them.
    ++rowNumber_;
    // Only the first Detail row sets this. After a title row and a caption row it arrives as row
    // 3, giving 2 frozen rows.
    if (role == RowRole::Detail && frozenRows_ < 0) {
        frozenRows_ = rowNumber_ - 1;
    }
    const bool summary = role == RowRole::Summary;
    QString xml = QStringLiteral("<row r=\"%1\">").arg(rowNumber_);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const SheetCell& cell = cells[k];
        // Empty cells write nothing, yet k still counts them, so later cells keep their column
        // letters.
        if (cell.text.isEmpty()) {
            continue;
        }
        const QString ref = columnName(static_cast<int>(k)) + QString::number(rowNumber_);
        // A span of 3 at column 0 of row 1 records "A1:C1". The list is written after sheetData,
        // in finish.
        if (cell.span > 1) {
            merges_ << ref + u':' + columnName(static_cast<int>(k) + cell.span - 1) +
                           QString::number(rowNumber_);
        }
        // Title and caption rows are always text, whatever kind their cells have.
        if (role == RowRole::Title || role == RowRole::Caption) {
            xml += textCell(ref, cell.text, role == RowRole::Title ? kTitle : kCaption);
            continue;
        }
        std::optional<QString> value;
        // Integers keep this style: a plain number in the general format.
        int style = summary ? kSumText : kPlain;
        switch (cell.kind) {
            case ValueKind::Amount:
                value = figureValue(cell.text);
                style = summary ? kSumAmount : kAmount;
                break;
            case ValueKind::Integer:
                value = figureValue(cell.text);
                break;
            case ValueKind::Day:
                value = serialValue(cell.text, false);
                style = kDay;
                break;
            case ValueKind::Moment:
                value = serialValue(cell.text, true);
                style = kMoment;
                break;
            case ValueKind::Text:
                break;
        }
        // When the printed text does not read as its kind, it stays a text cell and loses the
        // amount or date style. Examples are an amount with a currency sign or a date in another
        // shape.
        xml += value ? numberCell(ref, *value, style)
                     : textCell(ref, cell.text, summary ? kSumText : kPlain);
    }
    xml += QStringLiteral("</row>");
    put(xml.toUtf8());
}

// Built only in finish, because the frozen pane depends on the first detail row. Both the pane and
// the column widths from begin must come before sheetData.
QByteArray XlsxSheetWriter::sheetHead() const {
    QString xml = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)");
    xml += QStringLiteral("<sheetViews><sheetView workbookViewId=\"0\">");
    // No pane is written when no detail row came (-1) or when the very first row was one (0).
    if (frozenRows_ > 0) {
        xml += QStringLiteral(
                   "<pane ySplit=\"%1\" topLeftCell=\"A%2\" activePane=\"bottomLeft\" "
                   "state=\"frozen\"/>")
                   .arg(frozenRows_)
                   .arg(frozenRows_ + 1);
    }
    xml += QStringLiteral("</sheetView></sheetViews>");
    xml += QStringLiteral("<sheetFormatPr defaultRowHeight=\"15\"/>");
    if (!widths_.empty()) {
        xml += QStringLiteral("<cols>");
        for (std::size_t k = 0; k < widths_.size(); ++k) {
            // Millimetres become characters, plus 2 of padding: 30 mm gives 17.0.
            const double width = widths_[k] > 0 ? widths_[k] / kMmPerCharacter + 2 : kDefaultWidth;
            xml += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                       .arg(k + 1)
                       .arg(width, 0, 'f', 1);
        }
        xml += QStringLiteral("</cols>");
    }
    xml += QStringLiteral("<sheetData>");
    return xml.toUtf8();
}

void XlsxSheetWriter::finish() {
    // The rows are read back from the start; flushing first makes every byte written readable.
    if (!rows_.flush() || !rows_.seek(0)) {
        fail();
    }
    // ZipWriter reopens and truncates the target, replacing the probe's empty file.
    ZipWriter zip(path_);
    zip.add(QStringLiteral("[Content_Types].xml"), kContentTypes);
    zip.add(QStringLiteral("_rels/.rels"), kPackageRelations);
    zip.add(QStringLiteral("xl/workbook.xml"),
            QStringLiteral(
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                R"(<sheets><sheet name="%1" sheetId="1" r:id="rId1"/></sheets></workbook>)")
                .arg(escaped(sheetName_))
                .toUtf8());
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelations);
    zip.add(QStringLiteral("xl/styles.xml"), kStyles);
    // The sheet is streamed as head, spooled rows, then tail, so it is never held whole.
    zip.begin(QStringLiteral("xl/worksheets/sheet1.xml"));
    zip.write(sheetHead());
    while (!rows_.atEnd()) {
        const QByteArray chunk = rows_.read(kCopyChunk);
        // An empty read before the end means the temporary file could not be read; without this
        // check the loop would never end.
        if (chunk.isEmpty()) {
            fail();
        }
        zip.write(chunk);
    }
    // mergeCells follows sheetData, as the sheet schema orders them.
    QString tail = QStringLiteral("</sheetData>");
    if (!merges_.isEmpty()) {
        tail += QStringLiteral("<mergeCells count=\"%1\">").arg(merges_.size());
        for (const QString& range : merges_) {
            tail += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(range);
        }
        tail += QStringLiteral("</mergeCells>");
    }
    tail += QStringLiteral("</worksheet>");
    zip.write(tail.toUtf8());
    zip.end();
    zip.finish();
}

}  // namespace orbista::report
