/*
 * Shows the fee cross table on screen. The period's rows from the variant's source go into adp1
 * and the grid, with one money column per fee name plus the total. The same rows feed the printed
 * QuickRep1 and the chart. runStatistics first clears the grid, the names, the period and the
 * chart button, and sets them again only after rows were found and checked, so the drill-down and
 * the chart follow the last successful run. Preview reruns the statistics, then fills and lays out
 * the report before opening it.
 */
#include "crosstab/feecrosstabscreen.h"

#include "db/database.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"
#include "screenkit/formkit.h"
#include "screenkit/printjob.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

FeeCrossTabScreen::FeeCrossTabScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption), db_(db), source_(variant.source) {
    FormKit kit(this);
    auto [DateTimePicker3, DateTimePicker4] = kit.dateRange("DateTimePicker3", "DateTimePicker4");
    QPushButton* queryButton = kit.button("queryButton", QStringLiteral("查询(&Q)"));
    BitBtn1 = kit.button("BitBtn1", QStringLiteral("预览(&P)"));
    chartButton_ = kit.button("chartButton", QStringLiteral("图表"));
    chartButton_->setEnabled(false);  // until a statistics run found rows
    QPushButton* BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&E)"));
    crossGrid_ = kit.grid("crossGrid", 860, 360);
    auto* page = new QVBoxLayout(this);
    page->addWidget(
        kit.box(QStringLiteral("统计时间性"), {DateTimePicker3, DateTimePicker4}, "GroupBox1"));
    page->addLayout(
        FormKit::row({RowItem::stretch(), queryButton, BitBtn1, chartButton_, BitBtn2}));
    page->addWidget(crossGrid_, 1);

    // The layout's fixed bands are built once, here; each preview only fills them.
    feecrosstab::buildReport(QuickRep1_);
    adp1.feeds(QuickRep1_);
    drillFrom(*this, *crossGrid_, db_,
              {feecrosstab::cellFigure(source_),
               [this](const QVariantMap& group) -> std::optional<Statement> {
                   if (startDay_.isEmpty()) {
                       return std::nullopt;
                   }
                   return source_.cellLines(startDay_, endDay_, group);
               },
               {},
               [this] { return feecrosstab::cellsOf(feeNames_); }});
    connect(queryButton, &QPushButton::clicked, this, [this] { queryClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(chartButton_, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid outlives the rows it shows (it goes with the window's children): it lets go first.
FeeCrossTabScreen::~FeeCrossTabScreen() {
    crossGrid_->unbind();
}

void FeeCrossTabScreen::FormActivate() {
    QueryScreen::FormActivate();
    // The date default is applied after the base activation, so both pickers start on today.
    applyDateDefault(DateDefault::TodayToday);
}

bool FeeCrossTabScreen::rangeAccepted() {
    // The comparison uses whole values; a false result stops both the query and the preview before
    // any rows are read.
    return checkDateRange(RangeComparison::WholeValues, QStringLiteral("超始日期不能大于结束日期"),
                          QStringLiteral("系统操作提示"), PromptIcon::Information);
}

void FeeCrossTabScreen::queryClick() {
    if (!rangeAccepted()) {
        return;
    }
    // The print context carries the picked period; the rows shown in the grid come from this run.
    guarded([this] { runStatistics(sessionPrintContext(startDay(), endDay())); }, true);
}

void FeeCrossTabScreen::BitBtn1Click() {
    if (!rangeAccepted()) {
        return;
    }
    try {
        previewStatistics();
    } catch (const std::exception&) {
        // previewStatistics sets the button's wait cursor before preparing the report, so a
        // failure there resets it before the message.
        BitBtn1->unsetCursor();
        simpleMessage(QStringLiteral("数据库统计出错,请重新再试"));
    }
}

bool FeeCrossTabScreen::runStatistics(const report::PrintContext& context) {
    // The grid lets go of the old rows before they are replaced.
    crossGrid_->unbind();
    feeNames_.clear();
    // An empty startDay_ marks "no rows shown" for the drill-down lambda until this run succeeds.
    startDay_.clear();
    chartButton_->setEnabled(false);
    if (adp1.reset(source_.rows(db_, context.startDay, context.endDay)).isEmpty()) {
        simpleMessage(QStringLiteral("时间段内无费用发生!"));
        return false;
    }
    const QStringList names =
        feecrosstab::feeNamesOf(db_, source_, *adp1.get(), context.startDay, context.endDay);
    // A mismatch throws here, before bind, leaving the grid unbound, the names and period cleared,
    // and the chart button off.
    feecrosstab::checkAmountColumns(*adp1.get(), names);
    using F = GridColumn::Format;
    QList<GridColumn> columns{{source_.keyColumn, source_.keyCaption}};
    for (int k = 0; k < names.size(); ++k) {
        // Columns are name1..nameN in the order of names; a null name gets the caption （无名称）. With
        // names [X, null], name2 shows as （无名称）.
        columns.append({QStringLiteral("name%1").arg(k + 1),
                        names[k].isNull() ? QStringLiteral("（无名称）") : names[k], F::Money});
    }
    columns.append({QStringLiteral("total"), QStringLiteral("合计"), F::Money});
    crossGrid_->bind(adp1.get(), columns);
    // The names and period are stored only after the grid is bound, the values the drill-down and
    // chart then use.
    feeNames_ = names;
    startDay_ = context.startDay;
    endDay_ = context.endDay;
    chartButton_->setEnabled(true);
    return true;
}

void FeeCrossTabScreen::previewStatistics() {
    const report::PrintContext context = sessionPrintContext(startDay(), endDay());
    if (!runStatistics(context)) {
        return;
    }
    BitBtn1->setCursor(Qt::WaitCursor);
    // The report is filled from the rows just bound, using the same context as the run.
    feecrosstab::prepareReport(db_, QuickRep1_, source_, context, *adp1.get());
    // Laid out before the window opens, so a result the columns cannot read fails here.
    report::ReportPreviewSession session(QuickRep1_);
    session.document();
    BitBtn1->unsetCursor();
    preview(session);
}

void FeeCrossTabScreen::chartButtonClick() {
    // Nothing happens without rows, even if the button were enabled.
    if (!adp1 || adp1->isEmpty()) {
        return;
    }
    guarded([this] {
        // The chart uses the period of the rows shown (startDay_, endDay_), not the pickers'
        // current values.
        showChart(this, feecrosstab::chartOf(db_, source_, startDay_, endDay_, *adp1.get()));
    });
}

}  // namespace orbista
