#include "crosstab/feecrosstabscreen.h"

#include "db/database.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/formkit.h"
#include "screenkit/printjob.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

FeeCrossTabScreen::FeeCrossTabScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption), db_(db), source_(variant.source) {
    FormKit kit(this);
    auto [DateTimePicker3, DateTimePicker4] = kit.dateRange("DateTimePicker3", "DateTimePicker4");
    BitBtn1 = kit.button("BitBtn1", QStringLiteral("预览(&P)"));
    chartButton_ = kit.button("chartButton", QStringLiteral("图表"));
    chartButton_->setEnabled(false);  // until a statistics run found rows
    QPushButton* BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&E)"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(
        kit.box(QStringLiteral("统计时间性"), {DateTimePicker3, DateTimePicker4}, "GroupBox1"));
    page->addLayout(FormKit::row({RowItem::stretch(), BitBtn1, chartButton_, BitBtn2}));

    feecrosstab::buildReport(QuickRep1_);
    adp1.feeds(QuickRep1_);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(chartButton_, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void FeeCrossTabScreen::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::TodayToday);
}

void FeeCrossTabScreen::BitBtn1Click() {
    if (!checkDateRange(RangeComparison::WholeValues, QStringLiteral("超始日期不能大于结束日期"),
                        QStringLiteral("系统操作提示"), PromptIcon::Information)) {
        return;
    }
    try {
        previewStatistics();
    } catch (const std::exception&) {
        BitBtn1->unsetCursor();
        simpleMessage(QStringLiteral("数据库统计出错,请重新再试"));
    }
}

void FeeCrossTabScreen::previewStatistics() {
    const report::PrintContext context = sessionPrintContext(startDay(), endDay());
    chartButton_->setEnabled(false);
    if (adp1.reset(source_.rows(db_, context.startDay, context.endDay)).isEmpty()) {
        simpleMessage(QStringLiteral("时间段内无费用发生!"));
        return;
    }
    chartStart_ = context.startDay;
    chartEnd_ = context.endDay;
    chartButton_->setEnabled(true);
    BitBtn1->setCursor(Qt::WaitCursor);
    feecrosstab::prepareReport(db_, QuickRep1_, source_, context, *adp1.get());
    // Laid out before the window opens, so a result the columns cannot read fails here.
    report::ReportPreviewSession session(QuickRep1_);
    session.document();
    BitBtn1->unsetCursor();
    preview(session);
}

void FeeCrossTabScreen::chartButtonClick() {
    if (!adp1 || adp1->isEmpty()) {
        return;
    }
    guarded([this] {
        showChart(this, feecrosstab::chartOf(db_, source_, chartStart_, chartEnd_, *adp1.get()));
    });
}

}  // namespace orbista
