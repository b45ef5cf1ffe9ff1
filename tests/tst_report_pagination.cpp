/*
 * Exercises the report paginator end to end. Each test builds a ReportLayout from bands and items,
 * binds a ResultSet, and checks the Pages that paginate, paginateInto or paginateAlongside
 * produce: texts, positions in millimetres, fonts, frames and lines. Most cases share one A4
 * charge layout, and the expected page splits and totals below are worked from its band heights.
 * Cross-tab cases add columns at run time with buildCrossTabColumns before paginating. Receiver
 * cases compare the pages handed over one by one with a whole document laid out from the same
 * layout and options.
 */
#include "db/resultset.h"
#include "report/crosstabcolumns.h"
#include "report/pagepipeline.h"
#include "report/paginator.h"
#include "report/reporterror.h"
#include "report/reportlayout.h"
#include "report/textfit.h"
#include "tests/testsupport.h"

#include "common/fonts.h"

#include <QTest>

#include <cmath>

using namespace orbista::report;
using orbista::ResultSet;

namespace {

// Used both as the document title and, through setCaption, as the text of the title label, so
// tests can find it on the first page and prove it is absent from the others.
const QString kTitle = QStringLiteral("测试医院收费明细表");

// Row i gets a name made of the row prefix and i, and a price of 0.01 × i. So n rows sum to 0.01 ×
// n(n+1)/2, which for 100 rows is 0.01 × 5050 = 50.50.
std::unique_ptr<ResultSet> chargeRows(int count) {
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        rows.append({QStringLiteral("行%1").arg(i), 0.01 * i});
    }
    return ResultSet::fromRows({QStringLiteral("fyname"), QStringLiteral("fyprice")}, rows);
}

// A4 portrait, 10 mm margins: the page body runs from 10 to 277 mm (the footer takes 10).
// First page: title 20 + header 10 + column header 8 leave rows from 48 mm: 38 rows of 6.
// Later pages: rows from 28 mm: 41 rows. The 10 mm summary fits below at most 36 rows on
// the first page.
void buildChargeLayout(ReportLayout& r) {
    r.page(PageSize::A4, Orientation::Portrait).title(kTitle);
    r.band(BandKind::Title, 20)
        .label(QStringLiteral("title"), 0, 2, 190, 8)
        .font(QStringLiteral("宋体"), 16, true)
        .alignCenter();
    r.band(BandKind::PageHeader, 10).text(QStringLiteral("页眉"), 0, 0, 40, 6);
    auto& columns = r.band(BandKind::ColumnHeader, 8);
    columns.text(QStringLiteral("项目"), 0, 1, 60, 6).frame(Side::All);
    columns.text(QStringLiteral("金额"), 60, 1, 40, 6).frame(Side::All).alignRight();
    auto& detail = r.band(BandKind::Detail, 6);
    detail.field(QStringLiteral("fyname"), 0, 0, 60, 6).frame(Side::Left | Side::Bottom);
    detail.field(QStringLiteral("fyprice"), 60, 0, 40, 6)
        .mask(QStringLiteral("###,###,##0.00"))
        .alignRight();
    // The summary prints once, after the last row. At 10 mm it fits after 36 first-page rows (48 +
    // 36 × 6 = 264, plus 10 is 274 ≤ 277) but not after 37 (270 + 10 = 280), so 36 and 38 rows
    // split differently.
    auto& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("合计:"), 0, 2, 30, 6);
    summary.expression(QStringLiteral("SUM(fyprice)"), 60, 2, 40, 6)
        .name(QStringLiteral("total"))
        .mask(QStringLiteral("###,###,##0.00"))
        .alignRight();
    // The footer prints page N of M, so the total page count must be known before the first footer
    // is filled in.
    r.band(BandKind::PageFooter, 10).system(SystemData::PageOfPages, 70, 2, 50, 6);
    // The label named "title" was added with only a name; setCaption gives it the title text.
    r.setCaption(QStringLiteral("title"), kTitle);
}

// Counts detail rows by the name prefix chargeRows gives each row; the title, headers, captions,
// totals and footer texts do not start with it.
int detailRowsOn(const Page& page) {
    int n = 0;
    for (const PageText& t : page.texts) {
        n += t.text.startsWith(u'行') ? 1 : 0;
    }
    return n;
}

// Returns the first text on the page exactly equal to the string, or null when none matches; tests
// use null to prove an item is missing from a page.
const PageText* findText(const Page& page, const QString& text) {
    for (const PageText& t : page.texts) {
        if (t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

// Converts millimetres to the pixel units in which the cross-tab positions are expected.
double pagePx(double mm) {
    return mmToPx(mm);
}

// Keeps what it is handed; throws on the page numbered `failOn`, as a full disk would.
class KeptPages : public PageReceiver {
  public:
    // Pages are numbered from 1, so the default failOn of 0 never matches and every page is kept.
    explicit KeptPages(int failOn = 0) : failOn_(failOn) {}
    // Called before any page arrives; pageCount is recorded so tests can check the final count was
    // announced up front.
    void begin(const ReportDocument& outline, int pageCount) override {
        document.title = outline.title;
        document.style = outline.style;
        announced = pageCount;
    }
    void page(Page&& page) override {
        // Throwing here stops the layout mid-stream: pages numbered below failOn_ stay kept and
        // finish is never reached.
        if (page.number == failOn_) {
            throw ReportError(QStringLiteral("磁盘已满"));
        }
        document.pages.push_back(std::move(page));
    }
    // Set only when the whole run completes; the failure test checks that it stays false.
    void finish() override { finished = true; }

    ReportDocument document;
    int announced = -1;
    bool finished = false;

  private:
    int failOn_;
};

// Everything a page prints, in order: its texts with where they stand, and its rules.
QStringList printedOn(const Page& page) {
    // Each entry joins text, left, top and font index, so two pages compare equal only if every
    // text sits in the same place, in the same font and in the same order.
    QStringList printed;
    for (const PageText& t : page.texts) {
        printed << QStringLiteral("%1@%2,%3,%4")
                       .arg(t.text)
                       .arg(t.rect.left())
                       .arg(t.rect.top())
                       .arg(t.font);
    }
    // Frames and lines are compared by count only, not by position.
    printed << QString::number(page.frames.size()) << QString::number(page.lines.size());
    return printed;
}

}  // namespace

class TestReportPagination : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Installs the report fonts before any test, so measured widths and fitted sizes depend on
    // these fonts and not on whatever the machine has.
    void initTestCase() { orbista::installReportFonts(); }
    void pagesForRowCounts_data();
    void pagesForRowCounts();
    void headersRepeatOnEveryPage();
    void footerSitsAtTheBottomWithPageNumbers();
    void emptyResultCanPrintNothing();
    void resultIsLeftAtItsEnd();
    void handlersReplaceTextsAsTheyPrint();
    void systemDataPrintsRowsAndMoments();
    void runtimeColumnsSitAtClassicPositions_data();
    void runtimeColumnsSitAtClassicPositions();
    void secondBuildShowsOnlyItsOwnColumns();
    void missingAmountColumnFailsThePreview();
    void hundredThousandRowsPaginate();
    void pagesHandedOverAreThePaginatedPages_data();
    void pagesHandedOverAreThePaginatedPages();
    void failureWhileHandingOverStopsTheLayout_data();
    void failureWhileHandingOverStopsTheLayout();
    void pagesAreNumberedWhereTheLayoutDoesNot_data();
    void pagesAreNumberedWhereTheLayoutDoesNot();
    void captionsUnderTheTitleRepeatOnLaterPages();
    void valuesWithoutAMaskPrintAsOneFormat_data();
    void valuesWithoutAMaskPrintAsOneFormat();
    void textsTooWideForTheirCellsAreFittedAndKeptWhole();
    void exportsLayOutTheSamePagesWithoutFitting();
};

void TestReportPagination::pagesForRowCounts_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<int>("summaryPage");
    QTest::addColumn<QString>("total");
    // With no rows the report still prints one page, holding the summary with a zero total.
    QTest::newRow("empty") << 0 << QList<int>{0} << 1 << "0.00";
    QTest::newRow("one row") << 1 << QList<int>{1} << 1 << "0.01";
    QTest::newRow("one page with its summary") << 36 << QList<int>{36} << 1 << "6.66";
    // 38 rows fill the first page exactly (48 + 38 × 6 = 276), leaving no room for the 10 mm
    // summary. The summary moves alone to a second page with no rows; the total is 0.01 × 741 =
    // 7.41.
    QTest::newRow("rows fill the page, summary moves") << 38 << QList<int>{38, 0} << 2 << "7.41";
    QTest::newRow("one row over") << 39 << QList<int>{38, 1} << 2 << "7.80";
    // 100 rows split into 38 on page 1, 41 on page 2 (28 + 41 × 6 = 274), and the remaining 21 on
    // page 3 with the summary; the total is 50.50.
    QTest::newRow("many") << 100 << QList<int>{38, 41, 21} << 3 << "50.50";
}

void TestReportPagination::pagesForRowCounts() {
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);
    QFETCH(QString, total);
    auto data = chargeRows(rows);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);

    QCOMPARE(doc.pageCount(), rowsPerPage.size());
    QCOMPARE(doc.title, kTitle);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page& page = doc.pages[p];
        QCOMPARE(page.number, p + 1);
        QCOMPARE(detailRowsOn(page), rowsPerPage[p]);
        // The title band prints only on the first page.
        QCOMPARE(orbista::test::pageTexts(page).contains(kTitle), p == 0);
        QCOMPARE(orbista::test::pageTexts(page).contains(QStringLiteral("合计:")),
                 p + 1 == summaryPage);
    }
    // The summary page must carry the total over all rows, not just the rows on its own page.
    const Page& last = doc.pages[summaryPage - 1];
    QVERIFY(orbista::test::pageTexts(last).contains(total));
    // Rows keep their order across pages.
    if (rows > 0) {
        // The last row is on the final page, or on the one before when the summary sits alone on
        // the final page, as in the 38-row case.
        QVERIFY(findText(doc.pages.back(), QStringLiteral("行%1").arg(rows)) ||
                findText(doc.pages[doc.pageCount() - 2], QStringLiteral("行%1").arg(rows)));
    }
}

void TestReportPagination::headersRepeatOnEveryPage() {
    auto data = chargeRows(100);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    QCOMPARE(doc.pageCount(), 3);

    // First page: header under the title, rows from 48 mm; later pages: from the top margin.
    const QList<double> headerTop = {30, 10, 10};
    // Page header tops are 30 mm on page 1 (10 mm margin plus 20 mm title) and 10 mm after that.
    // Rows start 18 mm below the header (10 mm page header plus 8 mm column header). The first
    // rows are row 1, then 1 + 38 = 39, then 39 + 41 = 80.
    const QList<double> firstRowTop = {48, 28, 28};
    const QStringList firstRow = {QStringLiteral("行1"), QStringLiteral("行39"),
                                  QStringLiteral("行80")};
    for (int p = 0; p < 3; ++p) {
        const Page& page = doc.pages[p];
        const PageText* header = findText(page, QStringLiteral("页眉"));
        const PageText* caption = findText(page, QStringLiteral("项目"));
        const PageText* row = findText(page, firstRow[p]);
        QVERIFY(header && caption && row);
        QCOMPARE(header->rect.top(), headerTop[p]);
        // Captions sit 1 mm into the 8 mm column header, which follows the 10 mm page header.
        QCOMPARE(caption->rect.top(), headerTop[p] + 10 + 1);
        QCOMPARE(row->rect.top(), firstRowTop[p]);
        // Fields are inset by the cell padding from the band's left edge at the 10 mm margin.
        QCOMPARE(row->rect.left(), 10.0 + kCellPaddingMm);  // inside its left rule
    }
    // Framed captions become frames; the detail's left and bottom sides become lines.
    QCOMPARE(doc.pages[0].frames.size(), std::size_t(2));
    QCOMPARE(doc.pages[1].lines.size(), std::size_t(2 * 41));
}

void TestReportPagination::footerSitsAtTheBottomWithPageNumbers() {
    auto data = chargeRows(100);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString expected = QStringLiteral("第 %1 页 / 共 3 页").arg(p + 1);
        const PageText* footer = findText(doc.pages[p], expected);
        QVERIFY2(footer, qPrintable(expected));
        // The body ends at 277 mm (297 less the 10 mm margin and the 10 mm footer), and the
        // page-of-pages item sits 2 mm into the footer.
        QCOMPARE(footer->rect.top(), 277.0 + 2);
    }
}

void TestReportPagination::emptyResultCanPrintNothing() {
    auto data = chargeRows(0);
    ReportLayout r;
    buildChargeLayout(r);
    // With printIfEmpty(false) and zero rows, no page is produced at all.
    r.bind(data.get()).printIfEmpty(false);
    QCOMPARE(paginate(r).pageCount(), 0);
    // A layout never bound to a result still prints: one page whose summary sums nothing to 0.00.
    ReportLayout unbound;
    buildChargeLayout(unbound);
    const ReportDocument doc = paginate(unbound);
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(orbista::test::pageTexts(doc.pages[0]).contains(QStringLiteral("0.00")));
}

void TestReportPagination::resultIsLeftAtItsEnd() {
    auto data = chargeRows(5);
    // The cursor starts mid-result at row 2. After paginating it must stand at end of data on row
    // 4, the last of five rows.
    data->moveTo(2);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    paginate(r);
    QVERIFY(data->eof());
    QCOMPARE(data->currentRow(), 4);
}

void TestReportPagination::handlersReplaceTextsAsTheyPrint() {
    auto data = chargeRows(100);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    // Totals reformatted while printing, as the warehouse statistics do.
    r.item(QStringLiteral("total"))->onPrint([](QString& text) {
        text = orbista::Money::parse(text)->toString(2);
    });
    int detailCalls = 0;
    // The first detail item is the name field. Its handler runs once per printed row across all
    // pages, 100 times here, and its prefix must show on row 100 on page 3.
    r.findBand(BandKind::Detail)->items().front()->onPrint([&](QString& text) {
        ++detailCalls;
        text.prepend(u'*');
    });
    const ReportDocument doc = paginate(r);
    QCOMPARE(detailCalls, 100);
    QVERIFY(orbista::test::pageTexts(doc.pages[2]).contains(QStringLiteral("50.50")));
    QVERIFY(orbista::test::pageTexts(doc.pages[2]).contains(QStringLiteral("*行100")));
}

void TestReportPagination::systemDataPrintsRowsAndMoments() {
    auto data = chargeRows(3);
    ReportLayout r;
    // In landscape the Letter sheet's sides swap, so the expected paper size is 279.4 × 215.9 mm.
    r.page(PageSize::Letter, Orientation::Landscape);
    r.band(BandKind::Detail, 6).system(SystemData::RowNumber, 0, 0, 20, 6);
    auto& summary = r.band(BandKind::Summary, 20);
    summary.system(SystemData::Date, 0, 0, 40, 6);
    summary.system(SystemData::Time, 40, 0, 40, 6);
    summary.system(SystemData::DateTime, 80, 0, 60, 6);
    // The caption is a pattern whose %1 receives the page number.
    summary.system(SystemData::PageNumber, 140, 0, 20, 6).caption(QStringLiteral("第%1页"));
    // In the summary, RowNumber prints the number of rows printed, 3 here.
    summary.system(SystemData::RowNumber, 160, 0, 20, 6);
    r.bind(data.get());
    PaginationOptions options;
    // A fixed now makes the date and time items reproducible; the expected texts below are that
    // moment in each format.
    options.now = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    const ReportDocument doc = paginate(r, options);
    QCOMPARE(doc.style->paperMm, QSizeF(279.4, 215.9));
    const QStringList expected = {
        "1", "2", "3", "2024-05-06", "07:08:09", "2024-05-06 07:08:09", "第1页", "3"};
    QCOMPARE(orbista::test::pageTexts(doc.pages[0]), expected);
}

void TestReportPagination::runtimeColumnsSitAtClassicPositions_data() {
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<int>>("captionX");
    // Caption x positions are in pixels. The department column is at 39, group columns are 100
    // apart from 138, and the total caption is 200 past the last group.
    QTest::newRow("one group") << QStringList{QStringLiteral("挂号费")} << QList<int>{39, 138, 338};
    QTest::newRow("three groups") << QStringList{"a", "b", "c"}
                                  << QList<int>{39, 138, 238, 338, 538};
}

void TestReportPagination::runtimeColumnsSitAtClassicPositions() {
    QFETCH(QStringList, groups);
    QFETCH(QList<int>, captionX);
    // One result row: the doctor column, one amount per group (name1 to nameN, valued 1234.5 × k),
    // then a zero total.
    QStringList columns = {QStringLiteral("fydoctor")};
    QVariantList row = {QStringLiteral("内科")};
    for (int k = 1; k <= groups.size(); ++k) {
        columns << QStringLiteral("name%1").arg(k);
        row << 1234.5 * k;
    }
    columns << QStringLiteral("total");
    row << 0.0;
    auto data = ResultSet::fromRows(columns, {row});

    ReportLayout r;
    r.customPage(550, 297).margins(10);
    r.band(BandKind::Title, 20).label(QStringLiteral("qrtitle"), 0, 0, 200, 8);
    r.band(BandKind::ColumnHeader, pxToMm(31));
    r.band(BandKind::Detail, pxToMm(34));
    // runtimeLabel followed by removeRuntimeItems leaves the summary with no run-time items. The
    // plain label added next is the layout's own and must survive the cross-tab build.
    r.band(BandKind::Summary, pxToMm(35)).runtimeLabel(QStringLiteral("x"), 0, 0);
    r.findBand(BandKind::Summary)->removeRuntimeItems();
    r.findBand(BandKind::Summary)->text(QStringLiteral("合计:"), pxToMm(28), 0, 20, 6);
    r.bind(data.get());
    // With 10 mm margins the band's left edge is at 38 px, one short of the first caption at 39.
    QCOMPARE(r.bandLeftPx(), 38);
    // Adds the run-time header, detail and summary items for the groups, keyed on fydoctor and
    // captioned with the given heading.
    buildCrossTabColumns(r, {groups, QStringLiteral("fydoctor"), QStringLiteral("部门")});

    const ReportDocument doc = paginate(r);
    QCOMPARE(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    QStringList captions = {QStringLiteral("部门")};
    captions << groups << QStringLiteral("总计");
    for (int i = 0; i < captions.size(); ++i) {
        const PageText* t = findText(page, captions[i]);
        QVERIFY2(t, qPrintable(captions[i]));
        // The last caption is the total, which takes the last expected x whatever the group count.
        const int expectedX = i + 1 == captions.size() ? captionX.last() : captionX[i];
        QVERIFY(std::abs(pagePx(t->rect.left()) - expectedX) < 1e-9);
        // The column header starts under the 10 mm margin and the 20 mm title; items 10 below.
        QCOMPARE(std::lround(pagePx(t->rect.top() - 30)), 10L);
        QCOMPARE(doc.style->fonts[t->font].family, QStringLiteral("宋体"));
        QCOMPARE(doc.style->fonts[t->font].pointSize, 11.0);
    }
    // The first amount, its total below, and a zero total that prints blank under "#".
    const PageText* amount = findText(page, QStringLiteral("1,234.5"));
    QVERIFY(amount);
    QVERIFY(std::abs(pagePx(amount->rect.left()) - 138) < 1e-9);
    int amounts = 0;
    for (const PageText& t : page.texts) {
        amounts += t.text == QStringLiteral("1,234.5") ? 1 : 0;
    }
    QCOMPARE(amounts, 2);  // the detail field and its sum
    QVERIFY(findText(page, QStringLiteral("内科")));
}

void TestReportPagination::secondBuildShowsOnlyItsOwnColumns() {
    auto first = ResultSet::fromRows({"fydoctor", "name1", "total"}, {{"张三", 1.0, 1.0}});
    auto second =
        ResultSet::fromRows({"fydoctor", "name1", "name2", "total"}, {{"李四", 2.0, 3.0, 5.0}});
    ReportLayout r;
    r.customPage(550, 297);
    r.band(BandKind::Summary, 10).text(QStringLiteral("合计:"), 0, 0, 20, 6);
    buildCrossTabColumns(r, {{QStringLiteral("挂号费")}, "fydoctor", QStringLiteral("医生")});
    r.bind(first.get());
    QVERIFY(orbista::test::pageTexts(paginate(r).pages[0]).contains(QStringLiteral("挂号费")));

    // Rebuilding for new groups replaces every earlier run-time column. The old group caption
    // disappears, the heading appears once, and the detail holds the doctor field, two groups and
    // the total: four items.
    buildCrossTabColumns(
        r,
        {{QStringLiteral("检查费"), QStringLiteral("药费")}, "fydoctor", QStringLiteral("医生")});
    r.bind(second.get());
    const QStringList texts = orbista::test::pageTexts(paginate(r).pages[0]);
    QVERIFY(!texts.contains(QStringLiteral("挂号费")));
    QCOMPARE(texts.count(QStringLiteral("医生")), 1);
    QVERIFY(texts.contains(QStringLiteral("检查费")));
    QVERIFY(texts.contains(QStringLiteral("药费")));
    QVERIFY(texts.contains(QStringLiteral("合计:")));  // the layout's own items stay
    QCOMPARE(r.findBand(BandKind::Detail)->items().size(), std::size_t(4));
}

void TestReportPagination::missingAmountColumnFailsThePreview() {
    auto data = ResultSet::fromRows({"fydoctor", "name1", "total"}, {{"张三", 1.0, 1.0}});
    ReportLayout r;
    // Two groups expect name1 and name2, but the result holds only name1, so paginating throws a
    // ReportError.
    buildCrossTabColumns(r, {{"a", "b"}, "fydoctor", QStringLiteral("部门")});
    r.bind(data.get());
    QVERIFY_THROWS_EXCEPTION(ReportError, paginate(r));
}

void TestReportPagination::hundredThousandRowsPaginate() {
    // Speed is measured by bench/report_bench; here the long run's pages and exact total.
    auto data = chargeRows(100000);
    ReportLayout r;
    buildChargeLayout(r);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    // 38 + 41 per page after: 2439 pages, the last with 35 rows and the summary.
    QCOMPARE(doc.pageCount(), 2440);
    QVERIFY(orbista::test::pageTexts(doc.pages.back()).contains(QStringLiteral("50,000,500.00")));
}

// "第 N 页 共 M 页" centred at the foot of every page: in the page footer, or in the bottom
// margin without one; a layout printing its own page number gets none.
void TestReportPagination::pagesAreNumberedWhereTheLayoutDoesNot_data() {
    // "none" means no footer band, "empty" an 8 mm footer band with no items, and "numbered" the
    // charge layout, whose footer already prints page of pages.
    QTest::addColumn<QString>("footer");  // none, empty, numbered
    QTest::addColumn<double>("top");      // of the added number, mm
    QTest::addColumn<double>("height");
    // Without a footer, the number fills the bottom margin: it starts at 297 − 10 = 287 mm and is
    // 10 mm tall.
    QTest::newRow("no footer: in the bottom margin") << "none" << 287.0 << 10.0;
    // An 8 mm footer ends at the 287 mm margin, so it starts at 279 and the number takes its full
    // height.
    QTest::newRow("an empty footer") << "empty" << 279.0 << 8.0;
    QTest::newRow("a footer with its own number") << "numbered" << 0.0 << 0.0;
}

void TestReportPagination::pagesAreNumberedWhereTheLayoutDoesNot() {
    QFETCH(QString, footer);
    QFETCH(double, top);
    QFETCH(double, height);
    auto data = chargeRows(100);
    ReportLayout numbered;
    buildChargeLayout(numbered);  // its footer prints "第 N 页 / 共 M 页"
    ReportLayout plain;
    plain.page(PageSize::A4).margins(10);
    plain.band(BandKind::Detail, 6).field(QStringLiteral("fyname"), 0, 0, 60, 6);
    if (footer == u"empty") {
        plain.band(BandKind::PageFooter, 8);
    }
    ReportLayout& layout = footer == u"numbered" ? numbered : plain;
    layout.bind(data.get());
    const ReportDocument doc = paginate(layout);
    QVERIFY(doc.pageCount() > 1);
    for (const Page& page : doc.pages) {
        const QString added =
            QStringLiteral("第 %1 页 共 %2 页").arg(page.number).arg(doc.pageCount());
        const PageText* number = findText(page, added);
        // A layout that prints its own number keeps that form and gets no added one.
        if (footer == u"numbered") {
            QVERIFY(!number);
            QVERIFY(findText(
                page, QStringLiteral("第 %1 页 / 共 %2 页").arg(page.number).arg(doc.pageCount())));
            continue;
        }
        QVERIFY2(number, qPrintable(added));
        // The added number spans the body width, 210 − 2 × 10 = 190 mm, starting at the left
        // margin.
        QCOMPARE(number->rect, QRectF(10, top, 190, height));
        QVERIFY(number->alignment & Qt::AlignHCenter);
        QCOMPARE(number->band, BandKind::PageFooter);
    }
}

// A table whose captions are the foot of its title band (no column header band): later pages
// start with the captions, and the rows follow them.
void TestReportPagination::captionsUnderTheTitleRepeatOnLaterPages() {
    auto data = chargeRows(100);
    ReportLayout r;
    r.page(PageSize::A4).margins(10);
    // The 30 mm title band holds the title text, a date line, and framed captions at 22 mm that
    // form its foot.
    Band& title = r.band(BandKind::Title, 30);
    title.text(kTitle, 0, 2, 190, 9).alignCenter();
    title.text(QStringLiteral("统计日期：2026-03-01"), 0, 12, 100, 6);
    title.text(QStringLiteral("项目"), 0, 22, 60, 8).frame(Side::All).alignCenter();
    title.text(QStringLiteral("金额"), 60, 22, 40, 8).frame(Side::All).alignCenter();
    Band& detail = r.band(BandKind::Detail, 6);
    detail.field(QStringLiteral("fyname"), 0, 0, 60, 6).frame(Side::All);
    detail.field(QStringLiteral("fyprice"), 60, 0, 40, 6).frame(Side::All).alignRight();
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    QVERIFY(doc.pageCount() >= 3);
    for (const Page& page : doc.pages) {
        const PageText* caption = findText(page, QStringLiteral("项目"));
        QVERIFY(caption);
        // The captions are reported as column header texts, so they repeat on every page: at 10 +
        // 22 = 32 mm on page 1 and at the 10 mm margin after. The rest of the title band prints
        // only once.
        QCOMPARE(caption->band, BandKind::ColumnHeader);
        QCOMPARE(caption->rect.top(), page.number == 1 ? 10.0 + 22 : 10.0);
        QCOMPARE(findText(page, kTitle) != nullptr, page.number == 1);
        QCOMPARE(findText(page, QStringLiteral("统计日期：2026-03-01")) != nullptr,
                 page.number == 1);
        // The first row of the page sits right under the captions.
        const auto row = std::find_if(page.texts.begin(), page.texts.end(),
                                      [](const PageText& t) { return t.band == BandKind::Detail; });
        QVERIFY(row != page.texts.end());
        // Detail rows begin at the captions' bottom edge, 8 mm below their top.
        QCOMPARE(row->rect.top(), caption->rect.bottom());
    }
}

// Money without a mask prints grouped with two decimals, however the result holds it; counts,
// codes and masked values print as before.
void TestReportPagination::valuesWithoutAMaskPrintAsOneFormat_data() {
    QTest::addColumn<QVariantList>("values");  // one column
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("printed");  // each row, then SUM(v) under the same mask
    QTest::addColumn<int>("kind");
    // kind records how each detail value was classified; together with the mask it decides the
    // format.
    const int amount = int(ValueKind::Amount);
    // The sum 18637.6 + 791 + 46.4 + 0 + 1907361.414 = 1926836.414 prints rounded to two decimals
    // and grouped in thousands.
    QTest::newRow("amounts, whole ones among them")
        << QVariantList{18637.6, 791.0, 46.4, 0.0, 1907361.4140} << QString()
        << QStringList{"18,637.60", "791.00", "46.40", "0.00", "1,907,361.41", "1,926,836.41"}
        << amount;
    // Decimal texts count as amounts: "12.3400" prints as 12.34, and the sum is 12.84.
    QTest::newRow("amounts as decimal texts") << QVariantList{"12.3400", "0.5000"} << QString()
                                              << QStringList{"12.34", "0.50", "12.84"} << amount;
    QTest::newRow("counts") << QVariantList{3, 12, 0} << QString()
                            << QStringList{"3", "12", "0", "15"} << int(ValueKind::Integer);
    // Codes print as the result holds them, leading zeros kept; the sum of this column prints 12.
    QTest::newRow("codes") << QVariantList{"0012", "A7"} << QString()
                           << QStringList{"0012", "A7", "12"} << int(ValueKind::Text);
    // The layout's mask has optional decimals, so 18637.6 prints as 18,637.6 and the sum 18684
    // prints without a decimal point.
    QTest::newRow("a layout's own mask stays")
        << QVariantList{18637.6, 46.4} << QStringLiteral("###,###,###.##")
        << QStringList{"18,637.6", "46.4", "18,684"} << amount;
}

void TestReportPagination::valuesWithoutAMaskPrintAsOneFormat() {
    QFETCH(QVariantList, values);
    QFETCH(QString, mask);
    QFETCH(QStringList, printed);
    QFETCH(int, kind);
    QList<QVariantList> rows;
    for (const QVariant& v : values) {
        rows.append({v});
    }
    auto data = ResultSet::fromRows({QStringLiteral("v")}, rows);
    ReportLayout r;
    // An empty mask string means no mask; the same mask is put on the sum.
    r.band(BandKind::Detail, 6).field(QStringLiteral("v"), 0, 0, 40, 6).mask(mask);
    r.band(BandKind::Summary, 6).expression(QStringLiteral("SUM(v)"), 0, 0, 40, 6).mask(mask);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    QStringList texts;
    for (const PageText& t : doc.pages[0].texts) {
        // Footer texts are skipped, since a layout without its own page number gets one added in
        // the footer position.
        if (t.band != BandKind::PageFooter) {
            texts << t.text;
            if (t.band == BandKind::Detail) {
                QCOMPARE(int(t.kind), kind);
            }
        }
    }
    QCOMPARE(texts, printed);
}

// A name too long for its cell is drawn smaller, broken or cut to stay inside; the page keeps
// the whole text for exports.
void TestReportPagination::textsTooWideForTheirCellsAreFittedAndKeptWhole() {
    const QString name = QStringLiteral("注射用哌拉西林钠他唑巴坦钠（4.5g）");
    auto data = ResultSet::fromRows({QStringLiteral("fyname")}, {{name}, {QStringLiteral("内科")}});
    ReportLayout r;
    // A 20 mm cell is far narrower than the long name at the default size.
    r.band(BandKind::Detail, 6).field(QStringLiteral("fyname"), 0, 0, 20, 6).frame(Side::All);
    r.bind(data.get());
    const ReportDocument doc = paginate(r);
    // The two detail texts come in row order: the long name first, the short one second.
    const PageText& fitted = doc.pages[0].texts[0];
    const PageText& short_ = doc.pages[0].texts[1];
    QVERIFY(fitted.text != name);
    // wholeText returns the original string when the drawn text was changed; whole stays empty
    // when nothing was changed.
    QCOMPARE(fitted.wholeText(), name);
    QCOMPARE(short_.text, QStringLiteral("内科"));
    QVERIFY(short_.whole.isEmpty());
    TextMeasure measure;
    const FontSpec& drawn = doc.style->fonts[static_cast<std::size_t>(fitted.font)];
    // The fitted font must be smaller than the default 10 pt, and the drawn text must measure
    // within the cell.
    QVERIFY(drawn.pointSize < 10);
    QVERIFY(measure.fits(drawn, fitted.text, fitted.rect.size()));
    QCOMPARE(doc.style->fonts[static_cast<std::size_t>(short_.font)].pointSize, 10.0);
}

// An export lays its pages out without fitting texts: the same pages, bands and whole texts
// as the printout, only nothing made smaller or cut.
void TestReportPagination::exportsLayOutTheSamePagesWithoutFitting() {
    const QString name = QStringLiteral("注射用哌拉西林钠他唑巴坦钠（4.5g）");
    QList<QVariantList> data;
    for (int i = 0; i < 200; ++i) {
        // Rows 0, 3, 6 and so on carry the long name, so fitting happens on every page.
        data.append({i % 3 ? QStringLiteral("内科%1").arg(i) : name});
    }
    auto rows = ResultSet::fromRows({QStringLiteral("fyname")}, data);
    ReportLayout r;
    r.band(BandKind::Title, 12).text(QStringLiteral("药品名称一览"), 0, 0, 60, 8);
    r.band(BandKind::Detail, 6).field(QStringLiteral("fyname"), 0, 0, 20, 6).frame(Side::All);
    r.band(BandKind::Summary, 8).expression(QStringLiteral("count"), 0, 0, 40, 6);
    r.bind(rows.get());
    PaginationOptions printed;
    printed.now = QDateTime(QDate(2026, 11, 30), QTime(8, 0));
    PaginationOptions exported = printed;
    // fitTexts is the only difference between the two runs; the shared now keeps time-dependent
    // texts equal.
    exported.fitTexts = false;
    const ReportDocument fitted = paginate(r, printed);
    const ReportDocument whole = paginate(r, exported);
    QVERIFY(fitted.pageCount() > 1);
    QCOMPARE(whole.pageCount(), fitted.pageCount());
    for (int k = 0; k < fitted.pageCount(); ++k) {
        const auto& a = fitted.pages[static_cast<std::size_t>(k)].texts;
        const auto& b = whole.pages[static_cast<std::size_t>(k)].texts;
        QCOMPARE(b.size(), a.size());
        for (std::size_t t = 0; t < a.size(); ++t) {
            QCOMPARE(b[t].text, a[t].wholeText());
            QCOMPARE(b[t].rect, a[t].rect);
            QCOMPARE(b[t].bandSerial, a[t].bandSerial);
            // A text left as it was has an empty whole and the same font. Any changed text must
            // have whole set and a larger font in the export.
            if (a[t].whole.isEmpty() && a[t].font == b[t].font) {
                continue;  // a text that fitted as it was
            }
            QVERIFY(!a[t].whole.isEmpty());
            QVERIFY(whole.style->fonts[static_cast<std::size_t>(b[t].font)].pointSize >
                    fitted.style->fonts[static_cast<std::size_t>(a[t].font)].pointSize);
        }
    }
}

void TestReportPagination::pagesHandedOverAreThePaginatedPages_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("alongside");
    // No row, one page exactly full, the summary pushed to a page of its own, many pages.
    for (const int rows : {0, 38, 36 + 41 * 3 + 40, 500}) {
        QTest::addRow("%d rows, same thread", rows) << rows << false;
        QTest::addRow("%d rows, layout beside", rows) << rows << true;
    }
}

void TestReportPagination::pagesHandedOverAreThePaginatedPages() {
    QFETCH(int, rows);
    QFETCH(bool, alongside);
    ReportLayout r;
    buildChargeLayout(r);
    auto result = chargeRows(rows);
    r.bind(result.get());
    PaginationOptions options;
    options.now = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
    // Laid out first as the reference that the pages handed over must match.
    const ReportDocument whole = paginate(r, options);

    KeptPages kept;
    // Both calls hand pages to the receiver and return the page count. Per the row names,
    // paginateInto lays out on the calling thread and paginateAlongside lays out beside the
    // receiver.
    const int count =
        alongside ? paginateAlongside(r, kept, options) : paginateInto(r, kept, options);
    QCOMPARE(count, whole.pageCount());
    QCOMPARE(kept.announced, whole.pageCount());
    QVERIFY(kept.finished);
    QCOMPARE(kept.document.title, whole.title);
    QCOMPARE(kept.document.pageCount(), whole.pageCount());
    for (int i = 0; i < whole.pageCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        QCOMPARE(kept.document.pages[k].number, i + 1);
        QCOMPARE(printedOn(kept.document.pages[k]), printedOn(whole.pages[k]));
    }
    // "第 N 页 / 共 M 页" is right on the first page although the last was not laid out yet.
    QVERIFY(findText(kept.document.pages.front(),
                     QStringLiteral("第 1 页 / 共 %1 页").arg(whole.pageCount())));
}

void TestReportPagination::failureWhileHandingOverStopsTheLayout_data() {
    QTest::addColumn<bool>("alongside");
    QTest::addColumn<bool>("badColumn");
    QTest::newRow("receiver fails, same thread") << false << false;
    QTest::newRow("receiver fails, layout beside") << true << false;
    QTest::newRow("layout fails, layout beside") << true << true;
}

void TestReportPagination::failureWhileHandingOverStopsTheLayout() {
    QFETCH(bool, alongside);
    QFETCH(bool, badColumn);
    ReportLayout r;
    buildChargeLayout(r);
    if (badColumn) {
        // A field on a column the result lacks makes the layout itself fail.
        r.findBand(BandKind::Detail)->field(QStringLiteral("nosuch"), 120, 0, 20, 6);
    }
    auto result = chargeRows(5000);
    r.bind(result.get());
    // The receiver throws when page 3 arrives.
    KeptPages failing(3);
    try {
        alongside ? paginateAlongside(r, failing) : paginateInto(r, failing);
        QFAIL("no error");
    } catch (const ReportError& e) {
        QCOMPARE(e.message(),
                 badColumn ? QStringLiteral("结果中没有字段 nosuch") : QStringLiteral("磁盘已满"));
    }
    // When the receiver fails, pages 1 and 2 are kept. The layout failure comes before any page is
    // handed over, leaving none.
    QCOMPARE(failing.document.pageCount(), badColumn ? 0 : 2);
    // After an error on either path, finish is never called.
    QVERIFY(!failing.finished);
}

QTEST_MAIN(TestReportPagination)
#include "tst_report_pagination.moc"
