#include "warehouse/warehousestats.h"

#include "common/session.h"
#include "common/waitcursor.h"
#include "db/database.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

using namespace warehousestats;

namespace {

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
    tongji.shownIn(ui_.DBGrid2, statisticsColumns(variant_)).feeds(QuickRep1_);
    flow_ = std::make_unique<report::PrintedFlagFlow>(
        QuickRep1_, report::PrintedFlagFlow::Controls{ui_.print, ui_.preview, ui_.BitBtn2},
        [this] { closeResult(); });

    if (ui_.DBLookupComboBox1) {
        onEnter(ui_.DBLookupComboBox1, [this] { ui_.start_date->setFocus(); });
        colourOnFocus(ui_.DBLookupComboBox1);
    }
    onEnter(ui_.start_date, [this] { ui_.end_date->setFocus(); });
    onEnter(ui_.end_date, [this] { ui_.bitbtnsave->setFocus(); });
    colourOnFocus(ui_.start_date);
    colourOnFocus(ui_.end_date);
    connect(ui_.bitbtnsave, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.preview, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.print, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

WarehouseStatisticsScreen::~WarehouseStatisticsScreen() = default;

void WarehouseStatisticsScreen::FormShow() {
    applyDateDefault(variant_.dates);
    closeResult();
    if (ui_.DBLookupComboBox1) {
        loadCategories();
    } else {
        ui_.start_date->setFocus();
    }
}

void WarehouseStatisticsScreen::loadCategories() {
    const QStringList categories = db_.query(categoryList(variant_.statistic))->columnTexts(0);
    if (categories.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui_.DBLookupComboBox1, ui_.start_date,
                                                          ui_.end_date, ui_.bitbtnsave}) {
            w->setEnabled(false);
        }
        message(QStringLiteral("没有药品类型!"), QStringLiteral("错误信息"), PromptIcon::None);
        ui_.BitBtn2->setFocus();
        return;
    }
    fillCombo(ui_.DBLookupComboBox1, categories);
    ui_.DBLookupComboBox1->setCurrentIndex(-1);  // no category chosen: every category
    ui_.DBLookupComboBox1->setFocus();
}

void WarehouseStatisticsScreen::closeResult() {
    tongji.clear();
    ui_.print->setEnabled(false);
    ui_.preview->setEnabled(false);
}

void WarehouseStatisticsScreen::bitbtnsaveClick() {
    if (!checkDateRange(RangeComparison::DayTexts, QStringLiteral("统计的起始日期超过了截止日期!"),
                        QStringLiteral("系统提示"), PromptIcon::None, ui_.start_date)) {
        return;
    }
    WaitCursor wait;
    try {
        runStatistics(wait);
    } catch (const std::exception& e) {
        wait.restore();
        closeResult();
        const auto* dbError = dynamic_cast<const DbError*>(&e);
        message(QStringLiteral("数据库打开出错!\n") +
                    (dbError ? dbError->detail() : QString::fromUtf8(e.what())),
                QStringLiteral("系统错误"), PromptIcon::None);
        ui_.BitBtn2->setFocus();
    }
}

void WarehouseStatisticsScreen::runStatistics(WaitCursor& wait) {
    closeResult();
    const QString category =
        ui_.DBLookupComboBox1 ? ui_.DBLookupComboBox1->currentText() : QString();
    const RunValues run{startDay(), endDay(), category};
    if (tongji
            .reset(statistics(db_, variant_.statistic, run.startDay, run.endDay, run.category,
                              variant_.style))
            .isEmpty()) {
        wait.restore();
        closeResult();
        message(variant_.noData, QStringLiteral("提示信息"), PromptIcon::None);
        ui_.BitBtn2->setFocus();
        return;
    }
    lastRun_ = run;
    ui_.print->setEnabled(true);
    ui_.preview->setEnabled(true);
    ui_.print->setFocus();
}

// The texts of the run the result came from, whatever the pickers show by now.
void WarehouseStatisticsScreen::fillReport() {
    fillSummary(QuickRep1_, variant_, lastRun_, Session::current().hospitalName);
    QMap<QString, QString> filters{{QStringLiteral("start"), lastRun_.startDay},
                                   {QStringLiteral("end"), lastRun_.endDay}};
    if (hasCategories(variant_.statistic)) {
        filters.insert(QStringLiteral("category"), lastRun_.category);
    }
    QuickRep1_.setRecordContext(variant_.className, QStringLiteral("QuickRep1"), filters);
}

void WarehouseStatisticsScreen::previewClick() {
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
