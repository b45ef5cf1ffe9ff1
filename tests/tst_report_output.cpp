/*
 * Tests the output end of reporting. paginate turns a ReportLayout into a ReportDocument of pages,
 * which writePdf, renderPageImage, exportCsv, exportXlsx, PdfPages and the preview dialog each
 * render. PDF and xlsx files are read back through runTool with pdftotext, pdffonts, pdfinfo and
 * unzip, so assertions see the file as an outside reader would. Report fonts are installed once
 * before the tests run, since the embedded PDF fonts and the pixel comparisons depend on them.
 * Failures to write must surface as ReportError.
 */
#include "db/resultset.h"
#include "report/pagepainter.h"
#include "report/paginator.h"
#include "report/pdfparts.h"
#include "report/reporterror.h"
#include "report/reportexport.h"
#include "report/reportlayout.h"
#include "report/reportoutput.h"
#include "report/reportpreview.h"
#include "report/textfit.h"
#include "report/xlsxsheet.h"

#include "common/fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace orbista::report;
using orbista::ResultSet;

namespace {

const QString kTitle = QStringLiteral("测试医院药库药品出库报表");

// The third row carries a null amount and a name containing a comma and double quotes; the CSV and
// xlsx tests use these for quoting and blank cells. The amounts sum to 1000.25 + 234.25 = 1234.50.
std::unique_ptr<ResultSet> issueRows() {
    return ResultSet::fromRows(
        {QStringLiteral("depa_name"), QStringLiteral("pfmoney"), QStringLiteral("num")},
        {{QStringLiteral("内科门诊"), 1000.25, 3},
         {QStringLiteral("外科病房"), 234.25, 4},
         {QStringLiteral("药剂科, \"西药\""), QVariant(), 5}});
}

// Builds a Letter page with a centred header label, a framed column caption, two detail fields, a
// grouped total and a page-of-pages footer. The header label starts without text, and setCaption
// then fills it with the title.
void buildIssueLayout(ReportLayout& r) {
    r.page(PageSize::Letter).title(kTitle);
    r.band(BandKind::PageHeader, 16)
        .label(QStringLiteral("QRLabel1"), 0, 2, 190, 8)
        .font(QStringLiteral("宋体"), 16, true)
        .alignCenter();
    r.band(BandKind::ColumnHeader, 8)
        .text(QStringLiteral("领药部门"), 0, 1, 60, 6)
        .frame(Side::All);
    auto& d = r.band(BandKind::Detail, 6);
    d.field(QStringLiteral("depa_name"), 0, 0, 60, 6).frame(Side::All);
    d.field(QStringLiteral("pfmoney"), 60, 0, 40, 6).mask(QStringLiteral("0.00")).alignRight();
    auto& s = r.band(BandKind::Summary, 10);
    s.text(QStringLiteral("合计金额"), 0, 2, 30, 6);
    s.expression(QStringLiteral("sum(tongji.pfmoney)"), 60, 2, 40, 6)
        .mask(QStringLiteral("###,###,##0.00"))
        .alignRight();
    r.band(BandKind::PageFooter, 8).system(SystemData::PageOfPages, 70, 1, 60, 6);
    r.setCaption(QStringLiteral("QRLabel1"), kTitle);
}

// A missing tool yields a message instead of output, so checks on the returned text fail and show
// why. The call waits up to 30 seconds and returns only standard output.
QString runTool(const QString& tool, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) {
        return QStringLiteral("<%1 missing: install poppler-utils>").arg(tool);
    }
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { orbista::installReportFonts(); }
    void pdfKeepsChineseTextAndEmbedsFonts();
    void pdfPagesFollowTheLayoutsPaper_data();
    void pdfPagesFollowTheLayoutsPaper();
    void pageImageShowsTheText();
    void textsLandWhereTheirFramesPutThem_data();
    void textsLandWhereTheirFramesPutThem();
    void csvIsThePrintout();
    void xlsxIsThePrintoutWithTypedCells();
    void xlsxCellsHoldWhatWasPrinted_data();
    void xlsxCellsHoldWhatWasPrinted();
    void longPdfIsDrawnInPartsAndJoined_data();
    void longPdfIsDrawnInPartsAndJoined();
    void damagedPartIsReported();
    void unwritablePathsAreReported_data();
    void unwritablePathsAreReported();
    void previewWindowNavigatesAndZooms();
    void previewWindowPrintsAndNotifies();
    void previewWindowExports_data();
    void previewWindowExports();
};

void TestReportOutput::pdfKeepsChineseTextAndEmbedsFonts() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    const QString pdf = dir.filePath(QStringLiteral("issues.pdf"));
    writePdf(paginate(r), pdf);

    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(kTitle), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("合计金额")), qPrintable(text));
    // The total 1234.50 appears through the summary mask as 1,234.50.
    QVERIFY2(text.contains(QStringLiteral("1,234.50")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("内科门诊")), qPrintable(text));
    // pdftotext drops the blanks between Chinese characters.
    QVERIFY2(QString(text).remove(u' ').contains(QStringLiteral("第1页/共1页")), qPrintable(text));

    // pdffonts: name type encoding emb sub uni object ID; every font embedded.
    const QStringList fontLines =
        runTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString& line : fontLines) {
        // Each font listed must be the installed WenQuanYi face.
        QVERIFY2(line.contains(QStringLiteral("WenQuanYi")), qPrintable(line));
        const QStringList fields = line.simplified().split(u' ');
        // Counting from the end of the line, object number and generation are the last two fields,
        // then uni, then sub, so emb is fifth from the end. A font type of several words therefore
        // does not shift it.
        QVERIFY2(fields.size() >= 7 && fields[fields.size() - 5] == u"yes", qPrintable(line));
    }
}

void TestReportOutput::pdfPagesFollowTheLayoutsPaper_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("points");
    // A4 is 595 x 842 points; Letter turned landscape is 792 x 612.
    QTest::newRow("A4 portrait") << int(PageSize::A4) << false << "595 x 842 pts (A4)";
    QTest::newRow("Letter landscape") << int(PageSize::Letter) << true << "792 x 612 pts (letter)";
    // Custom sizes are in millimetres: 550 / 25.4 * 72 ≈ 1559.06 and 297 / 25.4 * 72 ≈ 841.89,
    // which pdfinfo shows rounded as 1559 x 842.
    QTest::newRow("custom 550 x 297") << int(PageSize::Custom) << false << "1559 x 842 pts";
}

void TestReportOutput::pdfPagesFollowTheLayoutsPaper() {
    QFETCH(int, size);
    QFETCH(bool, landscape);
    QFETCH(QString, points);
    QTemporaryDir dir;
    ReportLayout r;
    const Orientation o = landscape ? Orientation::Landscape : Orientation::Portrait;
    if (size == int(PageSize::Custom)) {
        r.customPage(550, 297, o);
    } else {
        r.page(static_cast<PageSize>(size), o);
    }
    r.band(BandKind::Title, 10).text(QStringLiteral("标题"), 0, 0, 50, 8);
    const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    writePdf(paginate(r), pdf);
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QStringLiteral("Page size:       %1").arg(points)), qPrintable(info));
}

void TestReportOutput::pageImageShowsTheText() {
    ReportLayout r;
    buildIssueLayout(r);
    // Paginated without binding rows; the check looks only at the header's title.
    const ReportDocument doc = paginate(r);
    const QImage image = renderPageImage(doc.pages[0], 96);
    QCOMPARE(image.width(), 816);  // 8.5 in at 96 dpi
    // The centred title darkens pixels in its strip at the top of the page.
    int dark = 0;
    for (int y = 40; y < 80; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels darker than mid-grey across the strip; more than 100 means text was
            // drawn there.
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
}

void TestReportOutput::textsLandWhereTheirFramesPutThem_data() {
    QTest::addColumn<bool>("keptGlyphs");
    QTest::newRow("laid out each time") << false;
    QTest::newRow("glyphs kept from an earlier page") << true;
}

// Texts of one line are drawn from their baseline, not through Qt's layout of a text in a
// frame; they must land exactly where that puts them, whatever the alignment and script, and
// whether their glyphs were kept from an earlier page (a PDF's pages) or not.
void TestReportOutput::textsLandWhereTheirFramesPutThem() {
    QFETCH(bool, keptGlyphs);
    constexpr double kDpi = 300;
    auto style = std::make_shared<PageStyle>();
    style->paperMm = QSizeF(120, 90);
    // Many sizes, as a page with texts shrunk to fit holds: every face kept for the page
    // must stay usable while the later ones are added.
    for (int k = 0; k < 64; ++k) {
        // Sizes run from 7 to 14.875 points in steps of 0.125, with every other one bold.
        style->fonts.push_back({QStringLiteral("宋体"), 7 + 0.125 * k, k % 2 == 1});
    }
    Page page;
    page.style = style;
    const QStringList texts{QStringLiteral("普通病房床位费"),
                            QStringLiteral("1,234,567.50"),
                            QStringLiteral("￥-0.45"),
                            QStringLiteral("2026-11-30 23:59:59"),
                            QStringLiteral("第 3 页 共 3548 页"),
                            QStringLiteral("注射用头孢…"),
                            QStringLiteral("合计:"),
                            QStringLiteral("0.9%氯化钠注射液 (100ml)"),
                            QStringLiteral("患者\U0001F600笑脸")};  // a character the face lacks
    const Qt::Alignment alignments[] = {
        Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignTop,
        Qt::AlignLeft | Qt::AlignBottom};
    double y = 2;
    // Nine texts times five alignments give 45 texts. Each row of five sits 10.7 mm below the
    // last, and the 0.13 mm steps put the tops at fractions of a pixel.
    for (int k = 0; k < texts.size(); ++k) {
        for (int a = 0; a < 5; ++a) {
            PageText t;
            t.rect = QRectF(2 + a * 23.3, y + 0.13 * a, 22, 5.7);
            t.text = texts[k];
            // Multiplying by 7 modulo 64 scatters the texts over all 64 faces instead of taking
            // neighbouring ones in order.
            t.font = (k * 5 + a) * 7 % 64;
            t.alignment = alignments[a];
            page.texts.push_back(t);
        }
        y += 10.7;
    }
    QImage drawn = renderPageImage(page, kDpi);
    if (keptGlyphs) {
        TextRuns runs;
        // The first pass fills runs and the second draws from it; only the second pass's pixels
        // remain in drawn.
        for (int pass = 0; pass < 2; ++pass) {  // the second page draws from what the first kept
            drawn.fill(Qt::white);
            QPainter kept(&drawn);
            kept.setRenderHint(QPainter::Antialiasing);
            kept.setRenderHint(QPainter::TextAntialiasing);
            paintPage(page, kept, &runs);
        }
    }

    // The same texts through QPainter::drawText(frame, alignment, text).
    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.setDotsPerMeterX(drawn.dotsPerMeterX());
    expected.setDotsPerMeterY(drawn.dotsPerMeterY());
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The paper fills the image, whole pixels wide and high.
    const double sx = expected.width() / style->paperMm.width();
    const double sy = expected.height() / style->paperMm.height();
    for (const PageText& t : page.texts) {
        const FontSpec& spec = style->fonts[static_cast<std::size_t>(t.font)];
        QFont font = reportFont(spec);
        // Converts points to pixels and back: pointSize / 72 gives inches, times kMmPerInch gives
        // millimetres, and times sy gives pixels. That figure is then expressed as points at the
        // painter's logical DPI, so the font gets the same pixel size the page renderer uses.
        font.setPointSizeF(spec.pointSize / 72.0 * kMmPerInch * sy * 72.0 / expected.logicalDpiY());
        painter.setFont(font);
        const QRectF frame(t.rect.x() * sx, t.rect.y() * sy, t.rect.width() * sx,
                           t.rect.height() * sy);
        // TextDontClip lets text wider than its frame be drawn whole for the comparison.
        painter.drawText(frame, static_cast<int>(t.alignment | Qt::TextDontClip), t.text);
    }
    painter.end();
    // Demands pixel-for-pixel equality, with no tolerance.
    QVERIFY(drawn == expected);
}

// Title, captions, every printed row and the summary, as printed; no page numbers.
void TestReportOutput::csvIsThePrintout() {
    QTemporaryDir dir;
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    exportCsv(paginate(r), path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with a UTF-8 byte order mark, and every line, the last one included, ends in
    // CR LF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The caption line keeps an empty second field, and the null amount becomes an empty field.
    // The name with a comma is quoted with its inner quotes doubled, and 1,234.50 is quoted
    // because of its comma. The page footer does not appear.
    const QStringList expected = {kTitle,
                                  QStringLiteral("领药部门,"),
                                  QStringLiteral("内科门诊,1000.25"),
                                  QStringLiteral("外科病房,234.25"),
                                  QStringLiteral("\"药剂科, \"\"西药\"\"\","),
                                  QStringLiteral("合计金额,\"1,234.50\"")};
    QCOMPARE(lines, expected);
}

void TestReportOutput::xlsxIsThePrintoutWithTypedCells() {
    QTemporaryDir dir;
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    exportXlsx(paginate(r), path);
    // unzip -p prints the sheet XML without extracting it.
    const QString sheet =
        runTool(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    // The title over the table's two columns, the caption, the rows, then the total.
    QVERIFY2(sheet.contains(QStringLiteral("<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>") + kTitle +
                            QStringLiteral("</t></is></c>")),
             qPrintable(sheet));
    QVERIFY(sheet.contains(QStringLiteral("<mergeCell ref=\"A1:B1\"/>")));
    QVERIFY(
        sheet.contains(QStringLiteral("<c r=\"A2\" s=\"2\" t=\"inlineStr\"><is><t>领药部门</t>")));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"B3\" s=\"3\"><v>1000.25</v></c>")));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"B4\" s=\"3\"><v>234.25</v></c>")));
    QVERIFY(!sheet.contains(QStringLiteral("r=\"B5\"")));  // printed blank, left blank
    // The total is stored as the number 1234.5, not as the masked text.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"B6\" s=\"7\"><v>1234.5</v></c>")));
    // Six rows: title, caption, three details and the total.
    QCOMPARE(sheet.count(QStringLiteral("<row ")), 6);
    // Rows above the first printed row stay in view.
    QVERIFY(sheet.contains(QStringLiteral("<pane ySplit=\"2\" topLeftCell=\"A3\"")));
    // unzip -l lists the package parts, and each required part must be present.
    const QString types = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels", "xl/styles.xml"}) {
        QVERIFY2(types.contains(QString::fromLatin1(part)), part);
    }
}

// What a cell of the workbook holds for each kind of printed text: exact decimals, never a
// binary neighbour; days as day numbers; codes as the text they are.
void TestReportOutput::xlsxCellsHoldWhatWasPrinted_data() {
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cell");
    const int amount = int(ValueKind::Amount);
    QTest::newRow("amount") << "90.15" << amount << R"(<c r="A1" s="3"><v>90.15</v></c>)";
    QTest::newRow("grouped amount")
        << "1,907,361.41" << amount << R"(<c r="A1" s="3"><v>1907361.41</v></c>)";
    QTest::newRow("negative amount") << "-0.25" << amount << R"(<c r="A1" s="3"><v>-0.25</v></c>)";
    QTest::newRow("zero") << "0.00" << amount << R"(<c r="A1" s="3"><v>0</v></c>)";
    // A currency sign keeps an amount as text.
    QTest::newRow("amount with a sign")
        << "￥12.00" << amount << R"(<c r="A1" t="inlineStr"><is><t>￥12.00</t></is></c>)";
    QTest::newRow("count") << "791" << int(ValueKind::Integer) << R"(<c r="A1"><v>791</v></c>)";
    QTest::newRow("code") << "0012" << int(ValueKind::Text)
                          << R"(<c r="A1" t="inlineStr"><is><t>0012</t></is></c>)";
    // Day numbers use the spreadsheet serial count, where 2026-01-01 is 46023. 30 November is that
    // year's 334th day, so the serial is 46023 + 333 = 46356.
    QTest::newRow("day") << "2026-11-30" << int(ValueKind::Day)
                         << R"(<c r="A1" s="4"><v>46356</v></c>)";
    QTest::newRow("moment") << "2026-11-30 12:00:00" << int(ValueKind::Moment)
                            << R"(<c r="A1" s="5"><v>46356.5</v></c>)";
    // A time adds the fraction of its day: 12:00 adds 0.5, and 23:59:59 adds 86399 / 86400 ≈
    // 0.99998843 at eight decimals.
    QTest::newRow("moment, a second before midnight")
        << "2026-11-30 23:59:59" << int(ValueKind::Moment)
        << R"(<c r="A1" s="5"><v>46356.99998843</v></c>)";
    // A day that does not exist, an hour of 24, or text after the date keeps the cell as text.
    QTest::newRow("no such day") << "2026-02-30" << int(ValueKind::Day)
                                 << R"(<c r="A1" t="inlineStr"><is><t>2026-02-30</t></is></c>)";
    QTest::newRow("no such hour")
        << "2026-11-30 24:00:00" << int(ValueKind::Moment)
        << R"(<c r="A1" t="inlineStr"><is><t>2026-11-30 24:00:00</t></is></c>)";
    QTest::newRow("a day with more after it")
        << "2026-11-30 起" << int(ValueKind::Day)
        << R"(<c r="A1" t="inlineStr"><is><t>2026-11-30 起</t></is></c>)";
    // XML special characters are escaped in inline strings.
    QTest::newRow("markup") << "<A&B>" << int(ValueKind::Text)
                            << R"(<c r="A1" t="inlineStr"><is><t>&lt;A&amp;B&gt;</t></is></c>)";
}

void TestReportOutput::xlsxCellsHoldWhatWasPrinted() {
    QFETCH(QString, printed);
    QFETCH(int, kind);
    QFETCH(QString, cell);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cell.xlsx"));
    XlsxSheetWriter out(path, QStringLiteral("表"));
    // One column, 30 wide; the writer is driven as begin, row, then finish, which writes the file.
    out.begin({30});
    out.row(RowRole::Detail, {{printed, static_cast<ValueKind>(kind)}});
    out.finish();
    const QString sheet =
        runTool(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY2(sheet.contains(QStringLiteral("<row r=\"1\">") + cell + QStringLiteral("</row>")),
             qPrintable(sheet));
}

void TestReportOutput::longPdfIsDrawnInPartsAndJoined_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("partsFrom");
    // partsFrom is the page count at which drawing splits into parts. A value of 1 forces
    // splitting at any length, while kPartsFrom with 1500 rows tests the default threshold.
    QTest::newRow("a page, two parts asked for") << 3 << 1;
    QTest::newRow("a few pages, all in the first part's turn") << 90 << 1;
    QTest::newRow("many turns of both parts") << 1500 << 1;
    QTest::newRow("long enough on its own") << 1500 << PdfPages::kPartsFrom;
}

// A long PDF is drawn on two threads into two files and joined: the joined file must be the
// document one writer would have written, page for page, and leave nothing else behind.
void TestReportOutput::longPdfIsDrawnInPartsAndJoined() {
    QFETCH(int, rowCount);
    QFETCH(int, partsFrom);
    QList<QVariantList> data;
    for (int i = 0; i < rowCount; ++i) {
        data.append({QStringLiteral("科室%1").arg(i), 1.25 * i, i});
    }
    auto rows = ResultSet::fromRows({"depa_name", "pfmoney", "num"}, data);
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    PaginationOptions at;
    // A fixed now, so paginate does not stamp the current clock time on the pages.
    at.now = QDateTime(QDate(2026, 11, 30), QTime(9, 0));
    const ReportDocument doc = paginate(r, at);

    QTemporaryDir dir;
    const QString joined = dir.filePath(QStringLiteral("joined.pdf"));
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    // begin takes the document and its page count, page takes its own copy of each page, and
    // finish produces the joined file.
    PdfPages parts(joined, partsFrom);
    parts.begin(doc, doc.pageCount());
    for (const Page& page : doc.pages) {
        parts.page(Page(page));
    }
    parts.finish();
    // A threshold of the largest int never splits, so this writer gives the single-file reference.
    PdfPages one(whole, std::numeric_limits<int>::max());
    one.begin(doc, doc.pageCount());
    for (const Page& page : doc.pages) {
        one.page(Page(page));
    }
    one.finish();

    // Only the two finished PDFs remain, so any part files have been removed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const QString info = runTool(QStringLiteral("pdfinfo"), {joined});
    QVERIFY2(info.contains(QStringLiteral("Pages:           %1\n").arg(doc.pageCount())),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Title:           ") + kTitle), qPrintable(info));
    const QString text = runTool(QStringLiteral("pdftotext"), {joined, QStringLiteral("-")});
    // The joined file and the single-writer file must read out as the same text.
    QCOMPARE(text, runTool(QStringLiteral("pdftotext"), {whole, QStringLiteral("-")}));
    // pdftotext ends each page with a form feed.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), doc.pageCount());
    for (int k = 0; k < pages.size(); ++k) {
        QVERIFY2(QString(pages[k]).remove(u' ').contains(
                     QStringLiteral("第%1页/共%2页").arg(k + 1).arg(doc.pageCount())),
                 qPrintable(pages[k]));
    }
    const QStringList fontLines =
        runTool(QStringLiteral("pdffonts"), {joined}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString& line : fontLines) {
        const QStringList fields = line.simplified().split(u' ');
        QVERIFY2(fields.size() >= 7 && fields[fields.size() - 5] == u"yes", qPrintable(line));
    }
}

// A file with a PDF header but no document body must make joining fail with ReportError.
void TestReportOutput::damagedPartIsReported() {
    QTemporaryDir dir;
    const QString part = dir.filePath(QStringLiteral("part.pdf"));
    QFile file(part);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\nnot a document\n");
    file.close();
    QVERIFY_THROWS_EXCEPTION(ReportError, joinPdfParts({part}, {0}, dir.filePath("out.pdf")));
}

void TestReportOutput::unwritablePathsAreReported_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("csv") << "csv";
    QTest::newRow("xlsx") << "xlsx";
}

// Each writer reports a folder that does not exist by throwing ReportError.
void TestReportOutput::unwritablePathsAreReported() {
    QFETCH(QString, kind);
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    const QString path = QStringLiteral("/nonexistent-folder/out.") + kind;
    const ReportDocument doc = paginate(r);
    if (kind == u"pdf") {
        QVERIFY_THROWS_EXCEPTION(ReportError, writePdf(doc, path));
    } else if (kind == u"csv") {
        QVERIFY_THROWS_EXCEPTION(ReportError, exportCsv(doc, path));
    } else {
        QVERIFY_THROWS_EXCEPTION(ReportError, exportXlsx(doc, path));
    }
}

void TestReportOutput::previewWindowNavigatesAndZooms() {
    QList<QVariantList> data;
    for (int i = 0; i < 120; ++i) {
        data.append({QStringLiteral("部门%1").arg(i), 1.0, i});
    }
    auto rows = ResultSet::fromRows({"depa_name", "pfmoney", "num"}, data);
    ReportLayout r;
    buildIssueLayout(r);
    r.zoom(60).bind(rows.get());
    const ReportDocument doc = paginate(r);
    // 120 rows fill four pages.
    QCOMPARE(doc.pageCount(), 4);
    ReportPreviewDialog dialog(doc, r);
    QCOMPARE(dialog.windowTitle(), kTitle);
    QCOMPARE(dialog.zoomPercent(), 60);
    QCOMPARE(dialog.currentPage(), 0);
    // Navigation stops at both ends: previous on the first page and next on the last change
    // nothing.
    dialog.previousPage();
    QCOMPARE(dialog.currentPage(), 0);
    dialog.nextPage();
    QCOMPARE(dialog.currentPage(), 1);
    dialog.lastPage();
    QCOMPARE(dialog.currentPage(), 3);
    dialog.nextPage();
    QCOMPARE(dialog.currentPage(), 3);
    dialog.firstPage();
    QCOMPARE(dialog.currentPage(), 0);
    dialog.setZoomPercent(100);
    QCOMPARE(dialog.zoomPercent(), 100);
    dialog.show();
    // Fitted after show, so the fit works from the dialog's on-screen size.
    dialog.fitWidth();
    QVERIFY(dialog.zoomPercent() > 10);
    QVERIFY(!dialog.grab().isNull());  // paints without trouble
}

void TestReportOutput::previewWindowPrintsAndNotifies() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // Set and cleared directly around printWithDialog, which prints to that PDF while the variable
    // is set.
    qputenv(kPrintToPdfVariable, pdf.toLocal8Bit());
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    int notified = 0;
    r.bind(rows.get()).onAfterPrint([&] { ++notified; });
    const ReportDocument doc = paginate(r);
    ReportPreviewDialog dialog(doc, r);
    dialog.printWithDialog();
    qunsetenv(kPrintToPdfVariable);
    // printError is empty on success, and onAfterPrint ran once.
    QVERIFY(dialog.printed());
    QVERIFY(dialog.printError().isEmpty());
    QCOMPARE(notified, 1);
    QVERIFY(QFile(pdf).size() > 0);
}

void TestReportOutput::previewWindowExports_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("signature");
    // Each format is recognised by its first bytes: %PDF for PDF, PK for the zip package of xlsx,
    // and the UTF-8 byte order mark for CSV.
    QTest::newRow("pdf") << "pdf" << QByteArray("%PDF");
    QTest::newRow("xlsx") << "xlsx" << QByteArray("PK");
    QTest::newRow("csv") << "csv" << QByteArray("\xEF\xBB\xBF");
}

void TestReportOutput::previewWindowExports() {
    QFETCH(QString, suffix);
    QFETCH(QByteArray, signature);
    QTemporaryDir dir;
    auto rows = issueRows();
    ReportLayout r;
    buildIssueLayout(r);
    r.bind(rows.get());
    const ReportDocument doc = paginate(r);
    ReportPreviewDialog dialog(doc, r);
    QSignalSpy exported(&dialog, &ReportPreviewDialog::exported);
    const QString path = dir.filePath(QStringLiteral("export.") + suffix);
    dialog.exportTo(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith(signature));
    // Announced for the print record, as the record names outputs.
    QCOMPARE(exported.size(), 1);
    // The announcement is the suffix, a colon and a blank, then the absolute native path.
    QCOMPARE(exported.first().first().toString(),
             suffix + QStringLiteral(": ") +
                 QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    // An unknown suffix throws and announces nothing, so the count stays at 1.
    QVERIFY_THROWS_EXCEPTION(ReportError, dialog.exportTo(dir.filePath(QStringLiteral("x.doc"))));
    QCOMPARE(exported.size(), 1);
}

QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
