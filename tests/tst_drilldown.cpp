// From a figure to its lines: on a generated demo week, every figure the registry lists opens
// lines whose sum is the figure to the fen, and a screen's grid opens them on a double-click
// or Enter with the count, the sum and whether they make the figure clicked.
#include "admin/export/exportcommand.h"
#include "app/screens.h"
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "crosstab/feecrosstabscreen.h"
#include "db/database.h"
#include "db/drill.h"
#include "demodata/demogenerator.h"
#include "finance/workdetail.h"
#include "inpatient/incomestatement.h"
#include "outpatient/cashiertakings.h"
#include "outpatient/costtotal.h"
#include "outpatient/outpatientcrosstab.h"
#include "pharmacy/monthlysales.h"
#include "report/reportpage.h"
#include "report/reportpreview.h"
#include "report/reportpreviewsession.h"
#include "screenkit/screenregistry.h"
#include "tests/adminrun.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeEdit>

#include <algorithm>

using namespace orbista;

namespace {

// The second week of a demo fortnight: patients discharged in it have fees from before it.
const QDate kFirstDay(2024, 3, 8);
// initTestCase generates kFirstDay.daysTo(kLastDay) + 8 = 6 + 8 = 14 days ending on kLastDay, so
// the demo reaches back before kFirstDay.
const QDate kLastDay(2024, 3, 14);

QString day(QDate d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A group's picking values as one text, to add up the figures of rows sharing a group.
QString keyOf(const QVariantMap& group) {
    // QVariantMap iterates in key order, so two equal groups always give the same text.
    QStringList parts;
    for (auto it = group.begin(); it != group.end(); ++it) {
        parts << it.key() + u'=' +
                     (it.value().isNull() ? QStringLiteral("<null>") : it.value().toString());
    }
    // A null value becomes <null> and not the empty text toString would give, so a null group
    // value and an empty one stay apart; the 0x1f separator keeps the pairs apart.
    return parts.join(u'\x1f');
}

// One figure a drill shows: the picking values that select its lines and the amount they must add
// up to.
struct Figure {
    QVariantMap group;
    Money amount;
};

// The figures a drill's rows show, one per group (rows sharing a group added together); a
// cross table gives one per filled cell, its rows' totals included.
QList<Figure> figuresOf(ResultSet& rows, const DrillFigure& drill, const CrossCells& cells) {
    // Keyed by keyOf, so rows with equal groups fold into one figure; values() then returns them
    // in key order.
    QMap<QString, Figure> byGroup;
    // Cross columns are dropped from the row's own group because each cell adds its own value for
    // them through cells.
    QStringList rowColumns = drill.groupColumns;
    for (const QString& cross : drill.crossColumns) {
        rowColumns.removeAll(cross);
    }
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        const std::optional<QVariantMap> group = groupOf(rows, row, rowColumns);
        // groupOf gives nothing when a picking column is missing from the rows, and that aborts
        // the whole run.
        if (!group) {
            qFatal("%s: the figures lack a picking column", qPrintable(drill.key));
        }
        const auto add = [&](QVariantMap g, Money amount) {
            Figure& f = byGroup[keyOf(g)];
            f.group = std::move(g);
            f.amount += amount;
        };
        // A plain drill gives one amount per row from figureColumn; two rows of group name=A with
        // 3 and 4 become one figure of 7.
        if (drill.crossColumns.isEmpty()) {
            add(*group, rows.money(row, rows.columnIndex(drill.figureColumn)));
            continue;
        }
        // In a cross table, every column that cells maps to a group, and that holds a value in
        // this row, is a figure of its own: the row's group plus the cell's picking values.
        for (int c = 0; c < rows.columnCount(); ++c) {
            const std::optional<QVariantMap> more = cells(rows, row, rows.columnName(c));
            if (!more || rows.isNull(row, c)) {
                continue;
            }
            QVariantMap cell = *group;
            cell.insert(*more);
            add(cell, rows.money(row, c));
        }
    }
    return byGroup.values();
}

// A cross table has a figure per cell: hundreds of statements, each over the whole week. The
// figures that between them show every row and every column in every shape of group (cell,
// row total) find a fault in the picking of either, plus a few empty cells, which must open
// nothing; a drill with few figures is checked whole.
QList<Figure> coverOf(const QList<Figure>& figures) {
    // Up to 40 figures are checked whole; past that, only a cover of them is checked.
    constexpr qsizetype kWhole = 40;
    constexpr int kEmptyCells = 6;
    if (figures.size() <= kWhole) {
        return figures;
    }
    QSet<QString> covered;
    QList<Figure> chosen;
    QList<Figure> empty;
    for (const Figure& f : figures) {
        // Zero figures are set aside here and only a spaced few are added back at the end.
        if (f.amount.isZero()) {
            empty.append(f);
            continue;
        }
        // The shape is the figure's key list, so a cell and a row total with the same doctor count
        // as different things to cover.
        const QString shape = f.group.keys().join(u',');
        bool shows = false;
        for (auto it = f.group.begin(); it != f.group.end(); ++it) {
            const QString item = shape + u'|' + it.key() + u'=' + it.value().toString();
            if (!covered.contains(item)) {
                covered.insert(item);
                shows = true;
            }
        }
        // A figure is kept only if it shows at least one (shape, key=value) pair that no earlier
        // kept figure showed.
        if (shows) {
            chosen.append(f);
        }
    }
    // Spacing picks at most six empty figures: with 20 empty ones, step is 3 and i runs 0, 3, 6,
    // 9, 12, 15, then stops at 18 because 18/3 is not below 6; with 4, step is 1 and all 4 are
    // taken.
    const qsizetype step = std::max<qsizetype>(1, empty.size() / kEmptyCells);
    for (qsizetype i = 0; i < empty.size() && i / step < kEmptyCells; i += step) {
        chosen.append(empty[i]);
    }
    return chosen;
}

}  // namespace

// Every slot reads the one demo database that initTestCase generates, so a slot that changes rows
// must put them back.
class DrillDownTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void everyDrillMakesItsFigures_data();
    void everyDrillMakesItsFigures();
    void doubleClickOpensTheLinesOfAGroup();
    void enterOpensTheLinesAndDoesNotRunTheQueryAgain();
    void linesChangedSinceTheQueryShowTheDifference();
    void nothingOpensBeforeAQuery();
    void crossTableCellsOpenTheirCharges_data();
    void crossTableCellsOpenTheirCharges();
    void printedFiguresOpenTheirLinesFromThePreview();
    void printedCellsOpenTheirLines_data();
    void printedCellsOpenTheirLines();
    void commandLineWritesTheLinesOfAFigure();
    void commandLineRefusals_data();
    void commandLineRefusals();
    void cleanupTestCase();

  private:
    struct Screen;
    QTemporaryDir dir_;
    // Reset in cleanupTestCase, ahead of the temporary folder that holds its file.
    std::unique_ptr<Database> db_;
};

void DrillDownTest::initTestCase() {
    demo::DemoOptions options;
    options.directory = test::freshDir(dir_);
    options.days = static_cast<int>(kFirstDay.daysTo(kLastDay)) + 8;
    options.seed = 11;
    options.end = kLastDay;
    options.load = 0.1;  // every desk busy every day, a tenth of the patients
    demo::generateDemo(options);
    db_ = std::make_unique<Database>();
    test::openDatabase(*db_, dir_.filePath(QStringLiteral("orbista.db")));
    // QtTest calls each _data function after initTestCase, so the screens must be registered here
    // before everyDrillMakesItsFigures_data lists their drills.
    registerAllScreens();
    admin::registerExportCommand();
}

// One row for each drill of each registered screen, named by the class and the figure key.
void DrillDownTest::everyDrillMakesItsFigures_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("key");
    for (const ScreenRecord& screen : registeredScreens()) {
        for (const Drill& drill : screen.drills) {
            QTest::addRow("%s %s", qPrintable(screen.className), qPrintable(drill.figure.key))
                << screen.className << drill.figure.key;
        }
    }
}

void DrillDownTest::everyDrillMakesItsFigures() {
    QFETCH(QString, screen);
    QFETCH(QString, key);
    const Drill* drill = findDrill(screen, key);
    QVERIFY(drill);
    // The period bounds are given as yyyy-MM-dd text, the same form the SQL in the other slots
    // compares against.
    const FilterValues values{{QStringLiteral("start"), day(kFirstDay)},
                              {QStringLiteral("end"), day(kLastDay)}};
    std::unique_ptr<ResultSet> rows = drill->figures(*db_, values);
    QVERIFY2(rows, "the demo week gives no figures");
    // Only cross tables have cells; other drills get an empty CrossCells, and figuresOf never
    // calls it for them.
    const QList<Figure> figures =
        figuresOf(*rows, drill->figure, drill->cells ? drill->cells(*db_, values) : CrossCells());
    QVERIFY2(!figures.isEmpty(), "the demo week gives no figures");
    for (const Figure& f : coverOf(figures)) {
        // The request carries the figure's own amount and decimals, so readLines can compare its
        // sum with the figure at the figure's precision.
        const LinesRequest request{key, drill->lines(values, f.group), drill->figure.amountColumn,
                                   f.amount, drill->figure.decimals};
        const Lines lines = readLines(*db_, request);
        // A cross table shows 0 where a row has none of a fee.
        QVERIFY2(lines.count > 0 || f.amount.isZero(), qPrintable(keyOf(f.group)));
        // Four places are printed so that a gap smaller than the figure's decimals still shows in
        // the failure message.
        QVERIFY2(
            lines.agreesWith(f.amount, drill->figure.decimals),
            qPrintable(keyOf(f.group) + QStringLiteral(": figure %1, lines %2")
                                            .arg(f.amount.toString(4), lines.sum.toString(4))));
    }
}

// The income statistics on the demo week, run for every department.
struct DrillDownTest::Screen {
    // dialog is declared before drive, so it is built first and drive gets a dialog that already
    // exists.
    explicit Screen(Database& db) : dialog(db), drive(&dialog) {
        dialog.show();
        // The date-picker names are left to setRange here, unlike the cross-table and
        // income-statement screens, which pass their own.
        drive.setRange(kFirstDay, kLastDay);
    }
    void query() { drive.click("SpeedButton1"); }
    ResultGrid* totals() { return drive.get<ResultGrid>("DBGrid1"); }
    // The totals row of a fee name, in the view's order.
    QModelIndex rowOf(const QString& name) {
        // Returns column 1 of the first row whose column-0 text equals the name; the fee name is
        // in column 0 and the amount in column 1.
        ResultSetModel* model = totals()->resultModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString() == name) {
                return model->index(r, 1);
            }
        }
        qFatal("no totals row %s", qPrintable(name));
    }
    // The single click goes first, as it does in a real double-click, so the view gets both events
    // in that order.
    void doubleClick(const QModelIndex& index) {
        QWidget* cells = totals()->viewport();
        const QPoint at = totals()->visualRect(index).center();
        QTest::mouseClick(cells, Qt::LeftButton, {}, at);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
    }

    Tfrmmz_query_cost_total dialog;
    test::Driver drive;
};

void DrillDownTest::doubleClickOpensTheLinesOfAGroup() {
    // The ScriptedPrompter records each prompt the screen raises, and the test reads kind, title,
    // text and pages from those records.
    ScriptedPrompter prompts;
    Screen screen(*db_);
    screen.query();
    const QString name = QStringLiteral("西药费");
    const QModelIndex cell = screen.rowOf(name);
    screen.doubleClick(cell);
    QCOMPARE(prompts.records().size(), 1);
    const ScriptedPrompter::Record& shown = prompts.last();
    QCOMPARE(shown.kind, QStringLiteral("lines"));
    QVERIFY2(shown.title.endsWith(name), qPrintable(shown.title));
    // The end bound is the day after kLastDay with <, so charges timed at any hour of the last day
    // still count.
    const auto expected =
        db_->query(QStringLiteral("select count(*), sum(fyprice) from mz_cost where fyname=:n and "
                                  "fydate>=:s and fydate<:e"),
                   {{QStringLiteral(":n"), name},
                    {QStringLiteral(":s"), day(kFirstDay)},
                    {QStringLiteral(":e"), day(kLastDay.addDays(1))}});
    // For a lines prompt, pages holds the number of lines opened.
    QCOMPARE(shown.pages, static_cast<int>(expected->integer(0, 0)));
    const QString sum = expected->money(0, 1).toGroupedString(2);
    // %2 fills in twice because the lines' sum and the clicked amount must be the same grouped
    // text when they agree.
    QCOMPARE(shown.text, QStringLiteral("共 %1 行，合计 %2；所点金额 %2，相符")
                             .arg(QLocale(QLocale::C).toString(shown.pages), sum));
}

void DrillDownTest::enterOpensTheLinesAndDoesNotRunTheQueryAgain() {
    ScriptedPrompter prompts;
    Screen screen(*db_);
    screen.query();
    // Keeps the shown result's address so the end of the test can tell whether any other result
    // replaced it.
    ResultSet* before = screen.totals()->resultModel()->result();
    screen.totals()->setFocus();
    screen.totals()->setCurrentIndex(screen.rowOf(QStringLiteral("检查费")));
    // Enter on the current cell does the same as a double-click on it.
    QTest::keyClick(screen.totals(), Qt::Key_Return);
    QCOMPARE(prompts.records().size(), 1);
    QCOMPARE(prompts.last().kind, QStringLiteral("lines"));
    QVERIFY(prompts.last().text.endsWith(QStringLiteral("相符")));
    // The same result still shown: Enter opened the lines and ran nothing else.
    QCOMPARE(screen.totals()->resultModel()->result(), before);
}

void DrillDownTest::linesChangedSinceTheQueryShowTheDifference() {
    ScriptedPrompter prompts;
    Screen screen(*db_);
    screen.query();
    const QString name = QStringLiteral("化验费");
    // Another desk adds a charge of 12.34 inside the period after the clerk's query.
    db_->append(QStringLiteral("mz_cost"), {"code", "fydate", "fyname", "style", "fyprice"},
                {"X1", day(kFirstDay) + QStringLiteral(" 12:00:00"), name, "03", "12.34"});
    // The screen's figure was computed before the append, but the lines are read at the
    // double-click and include 12.34, so they differ by exactly that.
    screen.doubleClick(screen.rowOf(name));
    // The extra charge is removed before any check can fail, so the shared database is back as it
    // was for the other slots.
    db_->execute(QStringLiteral("delete from mz_cost where code='X1'"));
    QCOMPARE(prompts.records().size(), 1);
    QVERIFY2(prompts.last().text.endsWith(QStringLiteral("相差 12.34")),
             qPrintable(prompts.last().text));
}

void DrillDownTest::nothingOpensBeforeAQuery() {
    ScriptedPrompter prompts;
    Screen screen(*db_);
    screen.totals()->setFocus();
    // Without a query the grid has no result, so Enter must raise no prompt at all.
    QTest::keyClick(screen.totals(), Qt::Key_Return);
    QVERIFY(prompts.records().isEmpty());
}

void DrillDownTest::crossTableCellsOpenTheirCharges_data() {
    QTest::addColumn<QString>("column");  // the grid column's title
    // True for a fee-name column, whose title ends with that fee; false for the total column,
    // which opens every fee.
    QTest::addColumn<bool>("oneFee");
    QTest::newRow("a fee name's cell") << QStringLiteral("西药费") << true;
    QTest::newRow("the row's total") << QStringLiteral("合计") << false;
}

// The outpatient doctors' cross table: a cell opens that doctor's charges of that fee name,
// the total cell every charge of the doctor, and both make the figure clicked.
void DrillDownTest::crossTableCellsOpenTheirCharges() {
    QFETCH(QString, column);
    QFETCH(bool, oneFee);
    ScriptedPrompter prompts;
    TForm3 dialog(*db_);
    test::Driver drive(&dialog);
    dialog.show();
    // This screen's date pickers have their own names, so setRange is told which ones to set.
    drive.setRange(kFirstDay, kLastDay, "DateTimePicker3", "DateTimePicker4");
    drive.click("queryButton");
    // Running the query alone must not raise any prompt.
    QVERIFY(prompts.records().isEmpty());
    auto* grid = drive.get<ResultGrid>("crossGrid");
    ResultSetModel* model = grid->resultModel();
    QVERIFY(model->rowCount() > 0);
    int c = 0;
    while (c < model->columnCount() &&
           model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() != column) {
        ++c;
    }
    QVERIFY2(c < model->columnCount(), qPrintable(column));
    // The first doctor with an amount in that column.
    int r = 0;
    // Skips doctors with no amount in the column, since an empty cell opens nothing.
    while (r < model->rowCount() && !model->amount(model->index(r, c))) {
        ++r;
    }
    QVERIFY(r < model->rowCount());
    // Trimmed because the grid text may carry padding; the count below trims fydoctor the same
    // way.
    const QString doctor = model->index(r, 0).data().toString().trimmed();
    const QModelIndex cell = model->index(r, c);
    // The cell is scrolled into view first, because visualRect of a cell off the screen lies
    // outside the viewport and the click would miss it.
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(prompts.records().size(), 1);
    const ScriptedPrompter::Record& shown = prompts.last();
    QCOMPARE(shown.kind, QStringLiteral("lines"));
    QVERIFY2(shown.text.endsWith(QStringLiteral("相符")), qPrintable(shown.text));
    QVERIFY2(shown.title.contains(doctor), qPrintable(shown.title));
    // Only a fee-name cell's title ends with its column title; the total cell's title must not.
    QCOMPARE(shown.title.endsWith(column), oneFee);
    // As many lines as that doctor has charges of the fee in the week (or of every fee).
    Statement count{QStringLiteral("select count(*) from mz_cost where ltrim(rtrim(fydoctor))=:d "
                                   "and fydate>=:s and fydate<:e"),
                    {{QStringLiteral(":d"), doctor},
                     {QStringLiteral(":s"), day(kFirstDay)},
                     {QStringLiteral(":e"), day(kLastDay.addDays(1))}}};
    if (oneFee) {
        // Narrows the count to the fee clicked; the total cell counts every fee the doctor has.
        count += Statement{QStringLiteral(" and fyname=:f"), {{QStringLiteral(":f"), column}}};
    }
    QCOMPARE(shown.pages, static_cast<int>(db_->query(count)->integer(0, 0)));
}

// The cashier takings sheet on the demo week, previewed: a double-click on a printed fee
// line opens its charges (the figure is their sum to the jiao), one on the printed total every
// charge of the takings.
void DrillDownTest::printedFiguresOpenTheirLinesFromThePreview() {
    ScriptedPrompter prompts;
    Tfrm_recan_total dialog(*db_);
    test::Driver drive(&dialog);
    dialog.show();
    drive.setRange(kFirstDay, kLastDay);
    // From 00:00 to 23:59:59, the times cover whole days, so the takings match the date-only
    // bounds of the count below.
    drive.get<QTimeEdit>("DateTimePicker3")->setTime(QTime(0, 0));
    drive.get<QTimeEdit>("DateTimePicker4")->setTime(QTime(23, 59, 59));
    drive.get<QComboBox>("ComboBox1")->setCurrentIndex(0);
    drive.click("BitBtn1");
    QCOMPARE(prompts.last().kind, QStringLiteral("preview"));

    report::ReportLayout& layout = dialog.QuickRep1();
    report::ReportPreviewSession session(layout);
    report::ReportPreviewDialog preview(session.document(), layout);
    auto* view = preview.findChild<QWidget*>(QStringLiteral("pageView"));
    QVERIFY(view);
    // Converts page millimetres to screen pixels: zoom 100 % at 96 dpi gives 96 / 25.4, about 3.78
    // pixels per mm.
    const double pxPerMm = preview.zoomPercent() / 100.0 * view->logicalDpiX() / 25.4;
    const auto doubleClick = [&](const report::PageText& text) {
        const QPointF c = text.rect.center();
        QTest::mouseDClick(view, Qt::LeftButton, {},
                           QPoint(qRound(c.x() * pxPerMm) + 12, qRound(c.y() * pxPerMm) + 12));
    };
    const report::Page& first = session.document().pages.front();
    // Finds the first amount printed in the given band on the first page, or null if that page has
    // none.
    const auto printed = [&](report::BandKind band) -> const report::PageText* {
        for (const report::PageText& t : first.texts) {
            if (t.band == band && t.kind == report::ValueKind::Amount) {
                return &t;
            }
        }
        return nullptr;
    };
    const report::PageText* line = printed(report::BandKind::Detail);
    QVERIFY(line);
    // Clearing first means the only record left is the one the double-click raises.
    prompts.clear();
    doubleClick(*line);
    QCOMPARE(prompts.records().size(), 1);
    QCOMPARE(prompts.last().kind, QStringLiteral("lines"));
    QVERIFY2(prompts.last().text.endsWith(QStringLiteral("相符")), qPrintable(prompts.last().text));

    const report::PageText* total = nullptr;
    // The last summary amount over all pages is the printed total.
    for (const report::Page& page : session.document().pages) {
        for (const report::PageText& t : page.texts) {
            if (t.band == report::BandKind::Summary && t.kind == report::ValueKind::Amount) {
                total = &t;
            }
        }
    }
    QVERIFY(total);
    // With only one page, the total is on the page already in view, so no page switch is needed
    // before the click.
    QCOMPARE(session.document().pageCount(), 1);
    prompts.clear();
    doubleClick(*total);
    QCOMPARE(prompts.records().size(), 1);
    QVERIFY2(prompts.last().title.endsWith(QStringLiteral("合计")),
             qPrintable(prompts.last().title));
    const QString cashier = drive.get<QComboBox>("ComboBox1")->currentText();
    // The expected count is every charge of the chosen cashier in the week whose tk_flag is '0' or
    // '1', found by a prefix match on jzman.
    const auto all = db_->query(
        QStringLiteral("select count(*) from mz_cost where tk_flag in ('0','1') and jzman like "
                       ":c and fydate>=:s and fydate<:e"),
        {{QStringLiteral(":c"), cashier + u'%'},
         {QStringLiteral(":s"), day(kFirstDay)},
         {QStringLiteral(":e"), day(kLastDay.addDays(1))}});
    QCOMPARE(prompts.last().pages, static_cast<int>(all->integer(0, 0)));
}

void DrillDownTest::printedCellsOpenTheirLines_data() {
    QTest::addColumn<QString>("screen");
    // Matched against the page text's item name; a cell: prefix is part of the name itself.
    QTest::addColumn<QString>("item");  // the printed item double-clicked
    QTest::addColumn<bool>("closing");  // the statement's closing line, or a category's
    // An empty titleEnd leaves the prompt's title unchecked.
    QTest::addColumn<QString>("titleEnd");
    QTest::newRow("work detail: a doctor's herbal medicine")
        << QStringLiteral("Tfrm_pr_work") << QStringLiteral("cy") << false
        << QStringLiteral("中草药");
    QTest::newRow("work detail: the western medicine total")
        << QStringLiteral("Tfrm_pr_work") << QStringLiteral("sum_xy") << false
        << QStringLiteral("西药");
    QTest::newRow("income statement: a row's second category")
        << QStringLiteral("Tfrm_zy_br_shouru_sumrep") << QStringLiteral("bigfee2") << false
        << QString();
    QTest::newRow("monthly sales: a day's herbal medicine")
        << QStringLiteral("Tfrm_yuexiao_z") << QStringLiteral("cell:yuan2") << false
        << QStringLiteral("20");
    QTest::newRow("income statement: the closing line's whole")
        << QStringLiteral("Tfrm_zy_br_shouru_sumrep") << QStringLiteral("bigfee1") << true
        << QStringLiteral("合计");
}

// Sheets that print several figures a line (the work detail's three medicine kinds, the
// income statement's two categories): the printed amount double-clicked opens the lines of
// its own column, and they make it.
void DrillDownTest::printedCellsOpenTheirLines() {
    QFETCH(QString, screen);
    QFETCH(QString, item);
    QFETCH(bool, closing);
    QFETCH(QString, titleEnd);
    ScriptedPrompter prompts;
    // dialog owns whichever screen a branch builds, and layout points into that screen, so the
    // layout stays valid as long as dialog does.
    std::unique_ptr<QueryScreen> dialog;
    report::ReportLayout* layout = nullptr;
    if (screen == u"Tfrm_pr_work") {
        auto* work = new Tfrm_pr_work(*db_);
        dialog.reset(work);
        layout = &work->QuickRep1();
        // Each branch's Driver is used only while the screen is set up and previewed, and is gone
        // before the clicks.
        test::Driver drive(work);
        work->show();
        drive.setRange(kFirstDay, kLastDay);
        drive.click("preview");
    } else if (screen == u"Tfrm_yuexiao_z") {
        auto* sales = new MonthlySalesScreen(*db_, monthlysales::variants().at(1));
        dialog.reset(sales);
        layout = &sales->QuickRep1();
        test::Driver drive(sales);
        sales->show();
        drive.setRange(kFirstDay, kLastDay);
        drive.click("preview");
    } else {
        auto* statement = new IncomeStatementScreen(*db_, IncomeStatementScreen::variant(screen));
        dialog.reset(statement);
        layout = &statement->QuickRep1();
        test::Driver drive(statement);
        statement->show();
        drive.setRange(kFirstDay, kLastDay, "fromdate", "todate");
        // The income statement has to be summed before it can be previewed.
        drive.click("btn_sum");
        drive.click("btn_preview");
    }
    QCOMPARE(prompts.last().kind, QStringLiteral("preview"));

    report::ReportPreviewSession session(*layout);
    report::ReportPreviewDialog preview(session.document(), *layout);
    auto* view = preview.findChild<QWidget*>(QStringLiteral("pageView"));
    QVERIFY(view);
    const double pxPerMm = preview.zoomPercent() / 100.0 * view->logicalDpiX() / 25.4;
    // The first printed item of that name with an amount in it (for the income statement, on
    // its closing line or not), its page shown.
    ResultSet* rows = layout->boundRows();
    QVERIFY(rows);
    // A missing memo column gives -1, and then no text counts as being on the closing line.
    const int memo = rows->columnIndex(u"memo");
    const report::PageText* text = nullptr;
    const auto& pages = session.document().pages;
    for (std::size_t p = 0; p < pages.size() && !text; ++p) {
        for (const report::PageText& t : pages[p].texts) {
            // A text counts as being on the closing line when it is bound to a row (row >= 0)
            // whose memo begins with 共.
            const bool onClosing =
                t.row >= 0 && memo >= 0 && rows->text(t.row, memo).startsWith(u'共');
            // Matches an empty text and zeros such as 0, .0 or 0.00, so a printed item without an
            // amount is never chosen.
            static const QRegularExpression zero(QStringLiteral("^0?(\\.0*)?$"));
            if (t.item == item && !zero.match(t.text.trimmed()).hasMatch() &&
                onClosing == closing) {
                text = &t;
                // The page holding the chosen text is shown so that the double-click lands on it.
                preview.showPage(static_cast<int>(p));
                break;
            }
        }
    }
    QVERIFY2(text, qPrintable(item));
    prompts.clear();
    const QPointF c = text->rect.center();
    QTest::mouseDClick(view, Qt::LeftButton, {},
                       QPoint(qRound(c.x() * pxPerMm) + 12, qRound(c.y() * pxPerMm) + 12));
    QCOMPARE(prompts.records().size(), 1);
    const ScriptedPrompter::Record& shown = prompts.last();
    QCOMPARE(shown.kind, QStringLiteral("lines"));
    QVERIFY(shown.pages > 0);
    QVERIFY2(shown.text.endsWith(QStringLiteral("相符")), qPrintable(shown.text));
    // The figure clicked is the amount printed.
    QString printedAmount = text->text.trimmed();
    QString summary = shown.text;
    // Commas are removed on both sides, because the prompt writes the amount with group separators
    // and the print may not.
    QVERIFY2(summary.remove(u',').contains(QStringLiteral("所点金额 ") +
                                           printedAmount.remove(u',') + u'，'),
             qPrintable(shown.text + QStringLiteral(" / ") + text->text));
    if (!titleEnd.isEmpty()) {
        QVERIFY2(shown.title.endsWith(titleEnd), qPrintable(shown.title));
    }
}

namespace {

// orbista-admin export in the demo's folder, as the command finds orbista.udl there.
test::AdminOutcome exportWith(const QString& folder, const QStringList& options) {
    // The current folder is put back afterwards, so the other slots do not depend on where an
    // export ran.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    test::AdminOutcome run = test::runAdmin(QStringList{QStringLiteral("export")} + options);
    QDir::setCurrent(previous);
    return run;
}

QStringList period() {
    return {QStringLiteral("--from"), day(kFirstDay), QStringLiteral("--to"), day(kLastDay)};
}

}  // namespace

// The lines of the income statistics' 西药费 as CSV: one line per charge after the captions,
// adding up to the figure the screen shows.
void DrillDownTest::commandLineWritesTheLinesOfAFigure() {
    // The command reads this environment variable; the value matches the --operator given below.
    qputenv("ORBISTA_PASSWORD", "1001");
    // Writes the orbista.udl that exportWith's change of folder lets the command find, pointing at
    // the demo's orbista.db.
    test::writeSqliteUdl(dir_.path(), QStringLiteral("orbista.db"));
    const QString csv = dir_.filePath(QStringLiteral("lines.csv"));
    const test::AdminOutcome run = exportWith(
        dir_.path(), QStringList{QStringLiteral("Tfrmmz_query_cost_total"),
                                 QStringLiteral("--lines"), QStringLiteral("fee")} +
                         period() +
                         QStringList{QStringLiteral("--group"), QStringLiteral("name=西药费"),
                                     QStringLiteral("--csv"), csv, QStringLiteral("--operator"),
                                     QStringLiteral("1001")});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const auto expected =
        db_->query(QStringLiteral("select count(*), sum(fyprice) from mz_cost where fyname=:n and "
                                  "fydate>=:s and fydate<:e"),
                   {{QStringLiteral(":n"), QStringLiteral("西药费")},
                    {QStringLiteral(":s"), day(kFirstDay)},
                    {QStringLiteral(":e"), day(kLastDay.addDays(1))}});
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines end in CRLF; SkipEmptyParts drops the empty piece after the last line break.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One caption line plus one line per charge the database counts for the fee in the week.
    QCOMPARE(lines.size(), 1 + static_cast<int>(expected->integer(0, 0)));
    // The total goes to the error stream with two places and no grouping.
    QVERIFY2(run.err.contains(QStringLiteral("合计 ") + expected->money(0, 1).toString(2)),
             qPrintable(run.err));
}

void DrillDownTest::commandLineRefusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("told");
    // A relative name, which resolves inside dir_ because exportWith runs the command from there;
    // the checks after each refusal look for it there.
    const QString csv = QStringLiteral("never.csv");
    QTest::newRow("no group") << QStringList{"Tfrmmz_query_cost_total", "--lines", "fee", "--csv",
                                             csv}
                              << QStringLiteral("--group name=");
    QTest::newRow("a group it has not") << QStringList{"Tfrmmz_query_cost_total",
                                                       "--lines",
                                                       "fee",
                                                       "--group",
                                                       "name=西药费",
                                                       "--group",
                                                       "fyname=x",
                                                       "--csv",
                                                       csv}
                                        << QStringLiteral("没有 --group fyname");
    QTest::newRow("no such figure")
        << QStringList{"Tfrmmz_query_cost_total", "--lines", "nothing", "--csv", csv}
        << QStringLiteral("可用：fee");
    QTest::newRow("as a PDF") << QStringList{"Tfrmmz_query_cost_total",
                                             "--lines",
                                             "fee",
                                             "--group",
                                             "name=西药费",
                                             "--pdf",
                                             "never.pdf"}
                              << QStringLiteral("只写 --xlsx 或 --csv");
    QTest::newRow("a group without lines")
        << QStringList{"Tfrmmz_query_cost_total", "QuickRep1", "--group", "name=x", "--csv", csv}
        << QStringLiteral("--group 只用于 --lines");
}

// Refused with exit status 2 and a reason, and nothing written.
void DrillDownTest::commandLineRefusals() {
    QFETCH(QStringList, options);
    QFETCH(QString, told);
    const test::AdminOutcome run = exportWith(dir_.path(), options + period());
    // Exit status 2 is the refusal status; the reason is matched in the error stream.
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(told), qPrintable(run.err));
    // Both possible output names are checked, so a refusal that still wrote a file fails whichever
    // kind it wrote.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("never.csv"))));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("never.pdf"))));
}

void DrillDownTest::cleanupTestCase() {
    // The database is released before the temporary folder holding its file is removed.
    db_.reset();
}

QTEST_MAIN(DrillDownTest)
#include "tst_drilldown.moc"
