// What every screen gives a finance clerk around its figures, tried on the outpatient income
// statistics through the real dialog: grids that sort, copy and export; a period that stays
// after a preview; dates typed in the ways clerks write them; common periods from a menu; a
// window that grows with its grids; the rows and the sum of selected amounts in the status
// bar; amounts grouped by thousands.
#include "common/datepicker.h"
#include "common/resultgrid.h"
#include "db/database.h"
#include "outpatient/costtotal.h"
#include "report/printrecord.h"
#include "screenkit/gridexport.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using namespace orbista;
using test::Driver;

namespace {

// The charges the grid shows in a column, top to bottom.
QStringList column(ResultGrid* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        out << grid->model()->index(r, c).data().toString();
    }
    return out;
}

void clickHeader(ResultGrid* grid, int section) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

constexpr int kName = 3;    // 费用名称
constexpr int kAmount = 4;  // 费用总价

}  // namespace

class TestScreenComfort : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();
    void headerClickSortsAmountsAndChineseNames();
    void copiesABlockWithItsCaptions();
    void statusBarTellsRowsAndSelectedSum();
    void periodSurvivesAPreview();
    void typedDates_data();
    void typedDates();
    void quickPeriods();
    void maximisedScreenGivesTheGridTheRoom();
    void gridExportIsTheGridAndIsRecorded();
    void gridWorkbookHoldsNumbersAndDays();

  private:
    // Every charge of the fixture's first twenty days of March: seven of them.
    void queryPeriod();

    std::unique_ptr<test::ScreenFixture> world_;
    std::unique_ptr<Tfrmmz_query_cost_total> screen_;
    std::unique_ptr<Driver> d_;
    ResultGrid* charges_ = nullptr;
};

void TestScreenComfort::init() {
    world_ = std::make_unique<test::ScreenFixture>();
    test::insertOutpatientCharges(world_->db());
    screen_ = std::make_unique<Tfrmmz_query_cost_total>(world_->db());
    d_ = std::make_unique<Driver>(screen_.get());
    screen_->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
    charges_ = d_->get<ResultGrid>("DBGrid2");
}

void TestScreenComfort::cleanup() {
    d_.reset();
    screen_.reset();
    world_.reset();
}

void TestScreenComfort::queryPeriod() {
    d_->setRange(QDate(2026, 3, 1), QDate(2026, 3, 20));
    d_->click("SpeedButton1");
    QCOMPARE(d_->rows("DBGrid2"), 7);
}

// Amounts as numbers (5.50 before 12.30, an empty one first), names by pinyin (挂号 gua before
// 化验 hua, which code points would put the other way round), a second click the other way
// round; the cursor follows the row.
void TestScreenComfort::headerClickSortsAmountsAndChineseNames() {
    queryPeriod();
    const QStringList asQueried = column(charges_, kAmount);
    clickHeader(charges_, kAmount);
    QCOMPARE(column(charges_, kAmount),
             (QStringList{"", "0.10", "1.00", "5.50", "12.30", "33.33", "80.00"}));
    clickHeader(charges_, kAmount);
    QCOMPARE(column(charges_, kAmount),
             (QStringList{"80.00", "33.33", "12.30", "5.50", "1.00", "0.10", ""}));
    clickHeader(charges_, kName);
    QCOMPARE(column(charges_, kName),
             (QStringList{"挂号费", "化验费", "检查费", "检查费", "西药费", "西药费", "西药费"}));
    // Selecting a sorted row puts the result's cursor on that very charge.
    charges_->setCurrentIndex(charges_->model()->index(0, 0));
    ResultSet* rows = charges_->resultModel()->result();
    QCOMPARE(rows->text(rows->currentRow(), rows->columnIndex(u"fyname")),
             QStringLiteral("挂号费"));
    // A new query starts in the statement's order again.
    d_->click("SpeedButton1");
    QCOMPARE(column(charges_, kAmount), asQueried);
}

void TestScreenComfort::copiesABlockWithItsCaptions() {
    queryPeriod();
    clickHeader(charges_, kAmount);  // copies what is shown, in the order shown
    QItemSelection block(charges_->model()->index(1, kName), charges_->model()->index(2, kAmount));
    charges_->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    charges_->setFocus();
    QTest::keySequence(charges_, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("费用名称\t费用总价\n西药费\t0.10\n挂号费\t1.00\n"));
}

void TestScreenComfort::statusBarTellsRowsAndSelectedSum() {
    queryPeriod();
    auto* summary = d_->get<QLabel>("gridSummary");
    QCOMPARE(summary->text(), QStringLiteral("共 7 行　合计 费用总价 132.23"));
    charges_->setFocus();
    charges_->selectionModel()->select(
        QItemSelection(charges_->model()->index(0, kAmount), charges_->model()->index(6, kAmount)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(summary->text(),
             QStringLiteral("共 7 行　合计 费用总价 132.23　选中 6 个金额，合计 132.23"));
}

// After the preview closes the pickers keep the period that ran, not today.
void TestScreenComfort::periodSurvivesAPreview() {
    queryPeriod();
    world_->prompts().answerInput(QStringLiteral("d"));
    d_->click("bitbtnprint");
    QCOMPARE(world_->prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(screen_->startDay(), QStringLiteral("2026-03-01"));
    QCOMPARE(screen_->endDay(), QStringLiteral("2026-03-20"));
}

void TestScreenComfort::typedDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day");
    QTest::newRow("eight digits") << "20261101" << QDate(2026, 11, 1);
    QTest::newRow("dashes, another year") << "2025-03-05" << QDate(2025, 3, 5);
    QTest::newRow("slashes") << "2026/11/01" << QDate(2026, 11, 1);
    QTest::newRow("dots") << "2026.11.01" << QDate(2026, 11, 1);
    QTest::newRow("no leading zeros") << "2024/2/9" << QDate(2024, 2, 9);
    QTest::newRow("not a day: the date stays") << "2026-02-30" << QDate(2026, 3, 1);
}

// Typed over the selected picker and left with Tab, as a clerk does; the picker keeps its
// time of day.
void TestScreenComfort::typedDates() {
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    d_->setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    auto* picker = d_->get<DatePicker>("DateTimePicker1");
    screen_->activateWindow();
    picker->setFocus();
    picker->selectAll();
    QTest::keyClicks(picker, typed);
    QTest::keyClick(picker, Qt::Key_Tab);
    QCOMPARE(picker->value().date(), day);
    QCOMPARE(picker->value().time(), QTime(0, 0));
    QCOMPARE(picker->text(), day.toString(u"yyyy-MM-dd"));
}

void TestScreenComfort::quickPeriods() {
    auto* choices = d_->get<QToolButton>("quickPeriods");
    QVERIFY(choices->isVisible());
    QStringList names;
    for (QAction* a : choices->menu()->actions()) {
        names << a->text();
    }
    QCOMPARE(names,
             (QStringList{"今天", "昨天", "本周", "本月", "上月", "本季度", "本年", "上年"}));
    choices->menu()->actions().at(4)->trigger();  // 上月
    const QDate firstOfMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QCOMPARE(screen_->startDay(), firstOfMonth.addMonths(-1).toString(u"yyyy-MM-dd"));
    QCOMPARE(screen_->endDay(), firstOfMonth.addDays(-1).toString(u"yyyy-MM-dd"));
    QCOMPARE(d_->get<DatePicker>("DateTimePicker2")->value().time(), QTime(23, 59, 59));
}

void TestScreenComfort::maximisedScreenGivesTheGridTheRoom() {
    queryPeriod();
    const QSize before = charges_->size();
    QVERIFY(screen_->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(screen_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // What maximising does on a large display: the window grows, and its list with it.
    screen_->resize(screen_->width() + 400, screen_->height() + 300);
    QTRY_VERIFY(charges_->width() > before.width() + 200);
    QVERIFY(charges_->height() > before.height() + 200);
}

// "导出表格…" writes what the grid shows, sorted as shown, amounts as numbers, and the print
// record says so.
void TestScreenComfort::gridExportIsTheGridAndIsRecorded() {
    queryPeriod();
    clickHeader(charges_, kAmount);
    QTemporaryDir dir;
    report::setPrintLogDirectory(dir.path());
    const QString csv = dir.filePath(QStringLiteral("charges.csv"));
    world_->prompts().answerFile(csv);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                           charges_->viewport()->mapToGlobal(QPoint(5, 5)));
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        for (QAction* a : popup->actions()) {
            if (a->text().startsWith(QStringLiteral("导出表格"))) {
                a->trigger();
            }
        }
        popup->close();
    });
    QApplication::sendEvent(charges_->viewport(), &menu);
    QTRY_VERIFY(QFile::exists(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(),
             QStringLiteral("发票号,发生日期,费用单号,费用名称,费用总价,费用部门,费用医生,登记员"));
    QCOMPARE(lines.size(), 7 + 2);  // captions, seven rows, the last line break
    QVERIFY2(lines[2].contains(QStringLiteral(",0.10,")), qPrintable(lines[2]));
    QVERIFY2(lines[7].contains(QStringLiteral(",80.00,")), qPrintable(lines[7]));
    QCOMPARE(world_->prompts().last().text,
             QStringLiteral("已导出 7 行：") + QDir::toNativeSeparators(csv));
    QFile log(report::printLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QJsonObject record = QJsonDocument::fromJson(log.readLine()).object();
    QCOMPARE(record.value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
    QCOMPARE(record.value("printout").toString(), QStringLiteral("表格 DBGrid2"));
    QCOMPARE(record.value("output").toString(), QStringLiteral("csv: ") + csv);
    report::setPrintLogDirectory({});
}

// The workbook holds what the grid shows as a spreadsheet wants it: captions bold, amounts
// numbers under "#,##0.00" (not the screen's grouped texts), days as day serials, the rows in
// the order the clerk sorted them.
void TestScreenComfort::gridWorkbookHoldsNumbersAndDays() {
    queryPeriod();
    clickHeader(charges_, kAmount);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("charges.xlsx"));
    QCOMPARE(writeGrid(*charges_, path, QStringLiteral("门诊收入[统计]")), 7);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY(unzip.waitForFinished());
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(sheet.contains(QStringLiteral("<t>费用总价</t>")), qPrintable(sheet.left(600)));
    // Sorted ascending by amount: the charge without one first and left blank, then the
    // smallest, the largest last.
    QVERIFY(!sheet.contains(QStringLiteral("<c r=\"E2\"")));
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="E3" s="\d+"><v>0.1</v>)"))),
             qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("<row r=\"2\"")), 700)));
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="E8" s="\d+"><v>80</v>)"))),
             qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("<row r=\"2\"")), 700)));
    QVERIFY(!sheet.contains(QStringLiteral("<row r=\"9\"")));
    // The day column holds day serials, not text.
    QVERIFY2(
        sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="B2" s="\d+"><v>\d{5}</v>)"))),
        qPrintable(sheet));
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")});
    QVERIFY(unzip.waitForFinished());
    QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput())
                .contains(QStringLiteral("name=\"门诊收入统计\"")));
}

QTEST_MAIN(TestScreenComfort)
#include "tst_screencomfort.moc"
