/*
 * The settled income statistics screen: for one department, or for all, and a period, it lists the
 * settled fee lines and the income total of each department. One run goes through
 * settledincome::run, then binds the lines grid and the totals grid; the totals grid also feeds
 * the QuickRep1_ report. Only a successful run records its filter in totalled_ and charted_.
 * Drill-downs from the totals grid or the printout, and the chart, use those saved conditions
 * rather than the current widgets. A run over all departments ends by previewing the report.
 */
#include "inpatient/settledincome.h"

#include "common/codeentry.h"
#include "db/database.h"
#include "inpatient/settledincome_reports.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

namespace {

// The question title is used for every message; which failure text is shown depends on the step
// that failed.
const QString kAsk = QStringLiteral("系统操作提示");
const QString kLinesFailed = QStringLiteral("查询费用明细出错！");
const QString kTotalsFailed = QStringLiteral("统计该部门的费用大类的总收入出错！");

QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("住院号")},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fynum"), QStringLiteral("费用数"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("费用价格"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("开单医生")},
            {QStringLiteral("fybigtype"), QStringLiteral("费用大类")},
            {QStringLiteral("jzcode"), QStringLiteral("结帐单号")},
            {QStringLiteral("jzdate"), QStringLiteral("结帐时间"), F::Minutes},
            {QStringLiteral("jztype"), QStringLiteral("结帐方式")},
            {QStringLiteral("jzmemo"), QStringLiteral("结帐备注")},
            {QStringLiteral("jzman"), QStringLiteral("结帐员")},
            {QStringLiteral("recman"), QStringLiteral("费用登记员")},
            {QStringLiteral("fydate"), QStringLiteral("费用发生时间"), F::Minutes}};
}

}  // namespace

Tfrm_zy_shouru_totalquery::Tfrm_zy_shouru_totalquery(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_zy_shouru_totalquery"),
                  QStringLiteral("住院收入统计查询")),
      db_(db),
      ui_(buildForm()) {
    using F = GridColumn::Format;
    // Lays out the report before the totals result is set to feed it.
    settledincome::buildIncomeStatement(QuickRep1_);
    adq_fydetail.shownIn(ui_.linesGrid, lineColumns());
    adq_shouru_total
        .shownIn(ui_.classesGrid,
                 {{QStringLiteral("fydepa"), QStringLiteral("费用部门")},
                  {QStringLiteral("shouru_sum"), QStringLiteral("费用总收入"), F::Money}})
        .feeds(QuickRep1_);
    // Until one run has succeeded there is no filter to drill with, so the source gives no
    // statement. Its columns are the line columns plus the amount.
    const DrillSource lines{settledincome::departmentFigure(),
                            [this](const QVariantMap& group) -> std::optional<Statement> {
                                if (!totalled_) {
                                    return std::nullopt;
                                }
                                return settledincome::departmentLines(*totalled_, group);
                            },
                            lineColumns()
                                << GridColumn(QStringLiteral("amount"), QStringLiteral("金额"),
                                              GridColumn::Format::Money)};
    drillFrom(*this, *ui_.classesGrid, db_, lines);
    drillFromPrintout(*this, QuickRep1_, db_, lines);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.totalButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ui_.chartButton, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Keeps the chosen department across activations: the text is saved, the list is refilled, and the
// same name is selected again. When the name is gone, findText gives −1 and nothing is selected.
void Tfrm_zy_shouru_totalquery::FormActivate() {
    QueryScreen::FormActivate();
    guarded([this] {
        const QString chosen = ui_.department->currentText();
        fillCombo(ui_.department,
                  fieldValues(db_, settledincome::departmentsByCode(), QStringLiteral("name")));
        ui_.department->setCurrentIndex(ui_.department->findText(chosen));
    });
    applyDateDefault(DateDefault::TodayToday);
    ui_.department->setFocus();
}

bool Tfrm_zy_shouru_totalquery::rangeIsGood() {
    return checkDateRange(RangeComparison::DayTexts,
                          QStringLiteral("统计时间的起始日期应该小于终止日期！"), kAsk,
                          PromptIcon::Question, ui_.startDate);
}

// Runs work and turns a DbError or std::exception into a message headed by the failure text of at,
// then returns false. Other exceptions are not caught here.
bool Tfrm_zy_shouru_totalquery::step(const settledincome::Step& at,
                                     const std::function<void()>& work) {
    // at is a reference, and run() can advance the variable it names, so the text is chosen in the
    // catch and reflects how far the work got, not where it started.
    const auto failure = [&at] {
        return at == settledincome::Step::Lines ? kLinesFailed : kTotalsFailed;
    };
    try {
        work();
        return true;
    } catch (const DbError& e) {
        message(failure() + u'\n' + e.detail(), kAsk);
    } catch (const std::exception& e) {
        message(failure() + u'\n' + QString::fromUtf8(e.what()), kAsk);
    }
    return false;
}

// A department that is blank or only spaces is refused. The untrimmed text is what gets queried.
void Tfrm_zy_shouru_totalquery::BitBtn1Click() {
    if (!rangeIsGood()) {
        return;
    }
    if (ui_.department->currentText().trimmed().isEmpty()) {
        message(QStringLiteral("请选择统计部门进行统计！"), kAsk);
        ui_.department->setFocus();
        return;
    }
    run(ui_.department->currentText());
}

// The all-departments run needs only a good period; it also ends with the report preview.
void Tfrm_zy_shouru_totalquery::BitBtn3Click() {
    if (rangeIsGood()) {
        run(std::nullopt);
    }
}

void Tfrm_zy_shouru_totalquery::run(const std::optional<QString>& department) {
    using settledincome::Step;
    const settledincome::Filter filter{department, startDay(), endDay()};
    settledincome::Outcome outcome;
    Step reached = Step::Lines;
    // reached starts at Lines and run() moves it on. If run() throws after moving it to Totals,
    // the totals message is shown.
    if (!step(reached, [&] { outcome = settledincome::run(db_, filter, &reached); })) {
        return;
    }
    // The grids read on as they show the rows: a failure then is still their step's.
    if (!step(Step::Lines, [&] { adq_fydetail.reset(std::move(outcome.lines)); })) {
        return;
    }
    // No totals means no data. The lines grid has already been reset, but the saved filters are
    // not updated, so drill and chart keep the last good run.
    if (!outcome.totals) {
        message(QStringLiteral("没有满足条件的数据！"), kAsk);
        return;
    }
    if (!step(Step::Totals, [&] { adq_shouru_total.reset(std::move(outcome.totals)); })) {
        return;
    }
    // Only a complete run gets here, so the drill and the chart always match the rows on screen.
    totalled_ = filter;
    charted_ = filter;
    ui_.chartButton->setEnabled(true);
    // The report is filled and previewed only for the all-departments run, starting from the first
    // totals row.
    if (!department) {
        guarded([&] {
            settledincome::fillIncomeStatement(QuickRep1_, filter.startDay, filter.endDay);
            adq_shouru_total->first();
            report::previewReport(this, QuickRep1_);
        });
    }
}

// Does nothing before a complete run or while no totals result is bound.
void Tfrm_zy_shouru_totalquery::chartButtonClick() {
    if (!charted_ || !adq_shouru_total) {
        return;
    }
    guarded([this] {
        showChart(this, settledincome::chartOf(db_, *charted_, *adq_shouru_total.get()));
    });
}

}  // namespace orbista
