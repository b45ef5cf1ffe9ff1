/*
 * Runs one receipt or issue statistic for the chosen period and category, shows it in a grid and
 * prints it. The count button checks the dates, calls the procedure and keeps the result in
 * tongji, which feeds both the grid and QuickRep1. lastRun_ keeps the filter of the last
 * successful run, so drilling and printing follow that run rather than the pickers. Preview and
 * print go through the printed-flag flow, which is given closeResult so it can clear the result
 * once a print settles it.
 */
#include "warehouse/warehousestats.h"

#include "common/session.h"
#include "common/waitcursor.h"
#include "db/database.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

using namespace warehousestats;

namespace {

// The grid columns mirror the report's: the grouping column only when the variant has one, then
// the three amounts formatted as money.
QList<GridColumn> statisticsColumns(const Variant& v) {
    using F = GridColumn::Format;
    QList<GridColumn> columns;
    if (!v.firstField.isEmpty()) {
        columns.append({v.firstField, v.firstTitle});
    }
    columns.append({QStringLiteral("pfmoney"), QStringLiteral("批发金额"), F::Money});
    columns.append({QStringLiteral("lsmoney"), QStringLiteral("零售金额"), F::Money});
    columns.append({QStringLiteral("cjmoney"), QStringLiteral("批零差价"), F::Money});
    return columns;
}

}  // namespace

WarehouseStatisticsScreen::WarehouseStatisticsScreen(Database& db, const Variant& variant,
                                                     QWidget* owner)
    : QueryScreen(owner, variant.className.mid(1), variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    buildSummary(QuickRep1_, variant_);
    tongji.shownIn(ui_.statisticsGrid, statisticsColumns(variant_)).feeds(QuickRep1_);
    // The lambda reads lastRun_ when the drill happens, so a row opens the lines of the filter
    // that produced the shown result, even if the pickers have changed since.
    const DrillSource lines{warehousestats::rowFigure(variant_),
                            [this](const QVariantMap& group) -> std::optional<Statement> {
                                return warehousestats::rowLines(variant_.statistic, variant_.style,
                                                                lastRun_, group,
                                                                variant_.firstField);
                            }};
    drillFrom(*this, *ui_.statisticsGrid, db_, lines);
    drillFromPrintout(*this, QuickRep1_, db_, lines);
    // closeResult is passed as the settling action, which clears the result and disables print and
    // preview.
    flow_ = std::make_unique<report::PrintedFlagFlow>(
        QuickRep1_,
        report::PrintedFlagFlow::Controls{ui_.printButton, ui_.previewButton, ui_.closeButton},
        [this] { closeResult(); });

    // Only drug screens build the category combo. On material screens it stays null, so every use
    // of it is guarded.
    if (ui_.category) {
        onEnter(ui_.category, [this] { ui_.startDate->setFocus(); });
        colourOnFocus(ui_.category);
    }
    onEnter(ui_.startDate, [this] { ui_.endDate->setFocus(); });
    onEnter(ui_.endDate, [this] { ui_.countButton->setFocus(); });
    colourOnFocus(ui_.startDate);
    colourOnFocus(ui_.endDate);
    connect(ui_.countButton, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

WarehouseStatisticsScreen::~WarehouseStatisticsScreen() = default;

void WarehouseStatisticsScreen::FormShow() {
    applyDateDefault(variant_.dates);
    // Clears any result left from an earlier showing, so it cannot be printed under the new date
    // defaults.
    closeResult();
    if (ui_.category) {
        loadCategories();
    } else {
        ui_.startDate->setFocus();
    }
}

void WarehouseStatisticsScreen::loadCategories() {
    const QStringList categories = db_.query(categoryList(variant_.statistic))->columnTexts(0);
    // With no category at all nothing can be counted, so the inputs are disabled and only closing
    // remains.
    if (categories.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui_.category, ui_.startDate, ui_.endDate,
                                                          ui_.countButton}) {
            w->setEnabled(false);
        }
        message(QStringLiteral("没有药品类型!"), QStringLiteral("错误信息"), PromptIcon::None);
        ui_.closeButton->setFocus();
        return;
    }
    fillCombo(ui_.category, categories);
    // Index -1 leaves currentText empty, which procedureCall turns into "%" for every category.
    ui_.category->setCurrentIndex(-1);  // no category chosen: every category
    ui_.category->setFocus();
}

void WarehouseStatisticsScreen::closeResult() {
    tongji.clear();
    ui_.printButton->setEnabled(false);
    ui_.previewButton->setEnabled(false);
}

void WarehouseStatisticsScreen::bitbtnsaveClick() {
    if (!checkDateRange(RangeComparison::DayTexts, QStringLiteral("统计的起始日期超过了截止日期!"),
                        QStringLiteral("系统提示"), PromptIcon::None, ui_.startDate)) {
        return;
    }
    WaitCursor wait;
    try {
        runStatistics(wait);
    } catch (const std::exception& e) {
        // The busy cursor is restored before the message appears. closeResult then drops anything
        // the failed run left.
        wait.restore();
        closeResult();
        // A DbError carries the server's detail; any other exception falls back to its what()
        // text.
        const auto* dbError = dynamic_cast<const DbError*>(&e);
        message(QStringLiteral("数据库打开出错!\n") +
                    (dbError ? dbError->detail() : QString::fromUtf8(e.what())),
                QStringLiteral("系统错误"), PromptIcon::None);
        ui_.closeButton->setFocus();
    }
}

void WarehouseStatisticsScreen::runStatistics(WaitCursor& wait) {
    closeResult();
    const QString category = ui_.category ? ui_.category->currentText() : QString();
    const Filter run{startDay(), endDay(), category};
    // An empty result clears the screen again and shows the variant's no-data text, leaving print
    // and preview disabled.
    if (tongji.reset(warehousestats::run(db_, variant_.statistic, variant_.style, run)).isEmpty()) {
        wait.restore();
        closeResult();
        message(variant_.noData, QStringLiteral("提示信息"), PromptIcon::None);
        ui_.closeButton->setFocus();
        return;
    }
    // lastRun_ is set only after a non-empty result, so a failed or empty run never changes what
    // the report and drills describe.
    lastRun_ = run;
    ui_.printButton->setEnabled(true);
    ui_.previewButton->setEnabled(true);
    ui_.printButton->setFocus();
}

// The texts of the run the result came from, whatever the pickers show by now.
void WarehouseStatisticsScreen::fillReport() {
    fillSummary(QuickRep1_, variant_, lastRun_, Session::current().hospitalName);
    QuickRep1_.setRecordContext(variant_.className, QStringLiteral("QuickRep1"),
                                lastRun_.values(variant_.statistic));
}

void WarehouseStatisticsScreen::previewClick() {
    // Without a result nothing is filled or printed, even if the button was triggered.
    if (!tongji) {
        return;
    }
    fillReport();
    flow_->previewThenSettle(this);
}

void WarehouseStatisticsScreen::printClick() {
    if (!tongji) {
        return;
    }
    fillReport();
    flow_->printThenSettle(this);
}

}  // namespace orbista
