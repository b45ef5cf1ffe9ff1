/*
 * Tests QueryScreen through a fixture subclass that builds two date pickers, a query button,
 * record buttons, a grid, a combo, a filter edit with a mode radio button and a status bar, and
 * wires them with the base class's helpers. FormActivate runs when the screen is shown and after
 * some prompts; it applies the date default and refills the combo. Each test gets a fresh
 * ScriptedPrompter (init and cleanup) that records every prompt the screen raises. Other tests use
 * ResultGrid directly over a temporary database to check lazy fetching, formatting and cursor
 * sync, and use guarded() to check how a database error is handled.
 */
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "screenkit/queryscreen.h"
#include "screenkit/screenregistry.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

using namespace orbista;

namespace {

// A screen-like fixture: two pickers, a query button, a grid, record buttons, a combo that
// its activation handler fills.
class FixtureScreen : public QueryScreen {
  public:
    // The style chooses how the status bar's operator panel is written; the date default is kept
    // for FormActivate.
    FixtureScreen(DateDefault kind, QueryScreen::OperatorPanel style = OperatorPanel::Prefixed)
        : QueryScreen(nullptr, QStringLiteral("fixture"), QStringLiteral("测试")), kind_(kind) {
        auto* layout = new QVBoxLayout(this);
        // Each picker starts with a stored time of day, which some date defaults keep and others
        // replace with the current time.
        start = createDatePicker(QStringLiteral("DateTimePicker1"), kStartTimeOfDay);
        end = createDatePicker(QStringLiteral("DateTimePicker2"), kEndTimeOfDay);
        // Registers the pair that dateRange, checkDateRange and startDay read.
        setDatePickers(start, end);
        query = new QPushButton(QStringLiteral("查询(&C)"), this);
        query->setObjectName(QStringLiteral("bitbtnquery"));
        prior = new QPushButton(this);
        next = new QPushButton(this);
        grid = new ResultGrid(this);
        combo = new QComboBox(this);
        edit = new QLineEdit(this);
        mode = new QRadioButton(this);
        for (QWidget* w : std::initializer_list<QWidget*>{start, end, query, prior, next, grid,
                                                          combo, edit, mode}) {
            layout->addWidget(w);
        }
        layout->addWidget(createStatusBar(QStringLiteral("收入合计统计表"), style));
        // Ties the two buttons to the grid's rows; recordButtonsWalkTheRows traces how they move
        // and disable.
        setupRecordButtons(prior, next, grid);
        // Return in the edit clicks the query button, counted by the connection below.
        runOnEnter(edit, query);
        bindFilterMode(mode, edit);
        // The edit's base colour is green while it has focus and white once focus leaves.
        colourOnFocus(edit);
        // Counts clicks, so a test can tell whether Return ran the query.
        connect(query, &QPushButton::clicked, this, [this] { ++queries; });
    }
    // The base handler runs first, then the count, the date default and the combo. Three
    // activations must still leave two combo items, so fillCombo cannot simply append.
    void FormActivate() override {
        QueryScreen::FormActivate();
        ++activations;
        applyDateDefault(kind_);
        fillCombo(combo, {QStringLiteral("内科"), QStringLiteral("外科")});
    }

    DatePicker* start;
    DatePicker* end;
    QPushButton* query;
    QPushButton* prior;
    QPushButton* next;
    ResultGrid* grid;
    QComboBox* combo;
    QLineEdit* edit;
    QRadioButton* mode;
    int activations = 0;
    int queries = 0;

  private:
    DateDefault kind_;
};

}  // namespace

class TestQueryScreen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A fresh prompter per test means records() counts only that test's prompts.
    void init() { prompts_ = std::make_unique<ScriptedPrompter>(); }
    void cleanup() { prompts_.reset(); }
    void dateDefaults_data();
    void dateDefaults();
    void rangeChecks_data();
    void rangeChecks();
    void statusBarPanels_data();
    void statusBarPanels();
    void activationAfterSimpleMessageNotAfterMessageBox();
    void recordButtonsOnEmptyResult();
    void recordButtonsWalkTheRows();
    void enterRunsQueryAndBoxChecksItsMode();
    void gridFetchesLazilyAndFormats();
    void databaseErrorLeavesScreenUsable();
    void pastedFilterTextIsCutToWhatAColumnHolds();

  private:
    std::unique_ptr<ScriptedPrompter> prompts_;
};

// For each date default: how many days back the start lies, and whether each picker keeps its
// stored time or takes the current time. For example, "minus 30/now" gives a start 30 days back at
// about the current time.
void TestQueryScreen::dateDefaults_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("startDaysBack");
    QTest::addColumn<bool>("startKeepsStoredTime");
    QTest::addColumn<bool>("endKeepsStoredTime");
    QTest::newRow("today/today") << int(DateDefault::TodayToday) << 0 << true << true;
    QTest::newRow("now/now") << int(DateDefault::NowNow) << 0 << false << false;
    QTest::newRow("yesterday/today") << int(DateDefault::YesterdayToday) << 1 << true << true;
    QTest::newRow("minus 30/now") << int(DateDefault::Minus30Now) << 30 << false << false;
    QTest::newRow("same day/now") << int(DateDefault::SameDayNow) << 0 << true << false;
    QTest::newRow("single today") << int(DateDefault::SingleToday) << 0 << true << true;
    QTest::newRow("single now") << int(DateDefault::SingleNow) << 0 << false << false;
}

void TestQueryScreen::dateDefaults() {
    QFETCH(int, kind);
    QFETCH(int, startDaysBack);
    QFETCH(bool, startKeepsStoredTime);
    QFETCH(bool, endKeepsStoredTime);
    // Taken before construction, so a time set during show() is at most a few seconds later.
    const QDateTime before = QDateTime::currentDateTime();
    FixtureScreen s(static_cast<DateDefault>(kind));
    s.show();
    const DateRangeValues r = s.dateRange();
    QCOMPARE(r.start.date(), before.date().addDays(-startDaysBack));
    QCOMPARE(r.end.date(), before.date());
    if (startKeepsStoredTime) {
        QCOMPARE(r.start.time(), kStartTimeOfDay);
    } else {
        // A start that takes the current time must lie within five seconds of the moment captured
        // before.
        QVERIFY(qAbs(r.start.time().secsTo(before.time())) < 5);
    }
    if (endKeepsStoredTime) {
        QCOMPARE(r.end.time(), kEndTimeOfDay);
    }
    // a default range always passes both checks
    QVERIFY(!isInverted(r, RangeComparison::WholeValues));
    QVERIFY(!isInverted(r, RangeComparison::DayTexts));
}

// WholeValues compares date and time; DayTexts compares only the days. Same day with 10:00 against
// 9:00 fails the first and passes the second.
void TestQueryScreen::rangeChecks_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("comparison");
    QTest::addColumn<bool>("passes");
    const QDate d(2026, 3, 1);
    QTest::newRow("same day, times in order")
        << QDateTime(d, QTime(0, 0)) << QDateTime(d, QTime(23, 59))
        << int(RangeComparison::WholeValues) << true;
    QTest::newRow("same day, start later: whole values inverted")
        << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(9, 0))
        << int(RangeComparison::WholeValues) << false;
    QTest::newRow("same day, start later: day texts fine")
        << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(9, 0)) << int(RangeComparison::DayTexts)
        << true;
    QTest::newRow("start a day later")
        << QDateTime(d.addDays(1), QTime(0, 0)) << QDateTime(d, QTime(23, 0))
        << int(RangeComparison::DayTexts) << false;
}

void TestQueryScreen::rangeChecks() {
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, comparison);
    QFETCH(bool, passes);
    FixtureScreen s(DateDefault::TodayToday);
    s.start->setValue(start);
    s.end->setValue(end);
    // A failing check shows exactly one prompt with the given text, title and icon; a passing one
    // shows nothing.
    const bool ok = s.checkDateRange(static_cast<RangeComparison>(comparison),
                                     QStringLiteral("统计的起始日期超过了截止日期!"),
                                     QStringLiteral("系统提示"), PromptIcon::None, s.start);
    QCOMPARE(ok, passes);
    QCOMPARE(prompts_->records().size(), passes ? 0 : 1);
    if (!passes) {
        QCOMPARE(prompts_->last().text, QStringLiteral("统计的起始日期超过了截止日期!"));
        QCOMPARE(prompts_->last().title, QStringLiteral("系统提示"));
        QCOMPARE(prompts_->last().icon, PromptIcon::None);
    }
    // startDay gives the start's day as yyyy-MM-dd whether the check passed or not.
    QCOMPARE(s.startDay(), start.date().toString(QStringLiteral("yyyy-MM-dd")));
}

// Each operator-panel style paired with the panel text expected for the operator name set in the
// test.
void TestQueryScreen::statusBarPanels_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("panel1");
    QTest::newRow("prefixed") << int(QueryScreen::OperatorPanel::Prefixed) << "操作员:张会计";
    QTest::newRow("name only") << int(QueryScreen::OperatorPanel::NameOnly) << "张会计";
    QTest::newRow("operation") << int(QueryScreen::OperatorPanel::Operation) << "操作张会计";
    QTest::newRow("empty") << int(QueryScreen::OperatorPanel::Empty) << "";
}

void TestQueryScreen::statusBarPanels() {
    QFETCH(int, style);
    QFETCH(QString, panel1);
    Session::current().operatorName = QStringLiteral("张会计");
    FixtureScreen s(DateDefault::TodayToday, static_cast<QueryScreen::OperatorPanel>(style));
    s.show();
    // Panel 0 shows the title passed to createStatusBar and panel 2 a fixed label; only panel 1
    // depends on the style.
    QCOMPARE(s.statusPanelText(0), QStringLiteral("收入合计统计表"));
    QCOMPARE(s.statusPanelText(1), panel1);
    QCOMPARE(s.statusPanelText(2), QStringLiteral("【ORBISTA】"));
}

// Showing the screen activates it once. message() leaves the activation count alone, while
// simpleMessage and inputBox each run FormActivate again.
void TestQueryScreen::activationAfterSimpleMessageNotAfterMessageBox() {
    FixtureScreen s(DateDefault::TodayToday);
    s.show();
    QCOMPARE(s.activations, 1);
    s.start->setDate(QDate(2020, 1, 1));
    s.message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
    QCOMPARE(s.activations, 1);
    QCOMPARE(s.start->date(), QDate(2020, 1, 1));
    s.simpleMessage(QStringLiteral("时间段内无费用发生!"));
    QCOMPARE(s.activations, 2);
    // The activation handler runs again, but the period the clerk set stays: a print or a
    // run after the message uses the period that was asked for, not today.
    QCOMPARE(s.start->date(), QDate(2020, 1, 1));
    QCOMPARE(prompts_->last().kind, QStringLiteral("simple"));
    QCOMPARE(prompts_->last().title, QStringLiteral("财务管理子系统"));
    s.inputBox(QStringLiteral("打印"), QStringLiteral("s/d"));
    QCOMPARE(s.activations, 3);
    // refilling on every activation never piles up duplicates
    QCOMPARE(s.combo->count(), 2);
}

// On an empty result a click disables the clicked button; binding rows enables both again.
void TestQueryScreen::recordButtonsOnEmptyResult() {
    FixtureScreen s(DateDefault::TodayToday);
    auto empty = ResultSet::fromRows({"code"}, {});
    s.grid->bind(empty.get());
    s.next->click();
    QVERIFY(!s.next->isEnabled());
    s.prior->click();
    QVERIFY(!s.prior->isEnabled());
    // the next query's rows make both usable again
    auto rows = ResultSet::fromRows({"code"}, {{"A"}});
    s.grid->bind(rows.get());
    QVERIFY(s.prior->isEnabled());
    QVERIFY(s.next->isEnabled());
}

// Trace with rows A, B, C: prior right after binding only disables itself; next moves to B and
// then to C. One more click stays on C and keeps next enabled, the following click disables it,
// and prior goes back to B and enables next again.
void TestQueryScreen::recordButtonsWalkTheRows() {
    FixtureScreen s(DateDefault::TodayToday);
    auto rows = ResultSet::fromRows({"code"}, {{"A"}, {"B"}, {"C"}});
    s.grid->bind(rows.get());
    s.prior->click();  // right after a query: only disables itself
    QVERIFY(!s.prior->isEnabled());
    QCOMPARE(rows->text(u"code"), QStringLiteral("A"));
    s.next->click();
    QCOMPARE(rows->text(u"code"), QStringLiteral("B"));
    QVERIFY(s.prior->isEnabled());
    QCOMPARE(s.grid->currentIndex().row(), 1);
    s.next->click();
    s.next->click();  // past the last row: the grid stays on it
    QVERIFY(s.next->isEnabled());
    QCOMPARE(rows->text(u"code"), QStringLiteral("C"));
    s.next->click();
    QVERIFY(!s.next->isEnabled());
    s.prior->click();
    QCOMPARE(rows->text(u"code"), QStringLiteral("B"));
    QVERIFY(s.next->isEnabled());
}

void TestQueryScreen::enterRunsQueryAndBoxChecksItsMode() {
    FixtureScreen s(DateDefault::TodayToday);
    s.show();
    // The window must be exposed and active for focus and the key press to reach the edit.
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.activateWindow();
    s.edit->setFocus();
    // Once the edit has focus, the radio button bound to it must be checked.
    QVERIFY(s.mode->isChecked());
    QTest::keyClick(s.edit, Qt::Key_Return);
    QCOMPARE(s.queries, 1);
    QCOMPARE(s.edit->palette().color(QPalette::Base), QColor(0, 255, 0));
    s.query->setFocus();
    QCOMPARE(s.edit->palette().color(QPalette::Base), QColor(Qt::white));
}

// A recursive query produces 100,000 rows; the grid may have fetched only a part of them, fewer
// than 2,000.
void TestQueryScreen::gridFetchesLazilyAndFormats() {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir);
    auto rs = db->query(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x<100000) "
        "select x as n, '2026-03-01 23:59:59' as fydate, x*0.01 as fyprice from c"));
    ResultGrid grid;
    grid.bind(rs.get(), {{"n", "序号", GridColumn::Format::Integer},
                         {"fydate", "日期", GridColumn::Format::Date},
                         {"fyprice", "金额", GridColumn::Format::Money}});
    QVERIFY(grid.model()->rowCount() < 2000);
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("金额"));
    // The date column shows only the day part of the stored timestamp.
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("2026-03-01"));
    // Row 2 holds x = 3, so its price 3 × 0.01 is shown as "0.03", right-aligned.
    QCOMPARE(grid.model()->index(2, 2).data().toString(), QStringLiteral("0.03"));
    QCOMPARE(grid.model()->index(2, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
    // the cursor and the grid stay in step both ways
    rs->moveTo(1500);
    grid.followCursor();
    QCOMPARE(grid.currentIndex().row(), 1500);
    grid.setCurrentIndex(grid.model()->index(7, 0));
    QCOMPARE(rs->currentRow(), 7);
    // The record count covers all 100,000 rows, even though the grid fetched fewer.
    QCOMPARE(rs->recordCount(), 100000);
}

void TestQueryScreen::databaseErrorLeavesScreenUsable() {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir);
    FixtureScreen s(DateDefault::TodayToday);
    // The failing query is reported as an "error" prompt naming the table, guarded returns false,
    // and no override cursor is left behind.
    const bool ok =
        s.guarded([&db] { db->query(QStringLiteral("select * from no_such_table")); }, true);
    QVERIFY(!ok);
    QCOMPARE(prompts_->last().kind, QStringLiteral("error"));
    QVERIFY(prompts_->last().text.contains(u"no_such_table"));
    QVERIFY(!QApplication::overrideCursor());
    // A later guarded query on an existing table succeeds, so the screen is still usable after the
    // error.
    QVERIFY(s.guarded([&db] { db->query(QStringLiteral("select * from mz_cost")); }));
}

// 32,767 characters pasted into a filter box never reach the database ("LIKE pattern too
// complex"): the box keeps what a name or code column holds.
void TestQueryScreen::pastedFilterTextIsCutToWhatAColumnHolds() {
    FixtureScreen s(DateDefault::TodayToday);
    s.combo->setEditable(true);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // 32,767 copies of one character, far more than kFilterTextLength.
    const QString pasted(32767, u'药');
    s.edit->setText(pasted);
    QCOMPARE(s.edit->text(), pasted.left(kFilterTextLength));
    // The combo is made editable above so its edit text can be set, and that text is cut to the
    // same length as the edit's.
    s.combo->setEditText(pasted);
    QCOMPARE(s.combo->currentText().size(), kFilterTextLength);
}

QTEST_MAIN(TestQueryScreen)
#include "tst_queryscreen.moc"
