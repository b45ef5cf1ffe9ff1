/*
 * Runs a pharmacy's monthly sales statement window for one variant. The constructor builds the
 * form and the report layout, feeds the daily result StoredProc into the report, lets a click on
 * the printout drill into one day's lines, and connects the controls. previewClick checks the
 * pharmacy and the dates, runs the two procedures, keeps the daily list in StoredProc and the
 * summary row in ADOStoredProc, fills the report and previews it. previewed_ records the filter of
 * the last successful preview, so a drill-down reads the lines of the printout shown rather than
 * of the current controls.
 */
#include "pharmacy/monthlysales.h"

#include "db/database.h"
#include "report/report.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

using namespace monthlysales;

MonthlySalesScreen::MonthlySalesScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.className.mid(1), variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    buildStatement(QuickRep1_, variant_);
    StoredProc.feeds(QuickRep1_);
    drillFromPrintout(*this, QuickRep1_, db_,
                      {dayFigure(),
                       [this](const QVariantMap& group) -> std::optional<Statement> {
                           // Nothing to drill into before a preview has read its lines.
                           if (!previewed_) {
                               return std::nullopt;
                           }
                           return dayLines(variant_.side, *previewed_, group);
                       },
                       {},
                       [this] { return cellsOf(variant_.side); }});
    connect(ui_.pharmacy, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    for (DatePicker* picker : {ui_.startDate, ui_.endDate}) {
        connect(picker, &QDateTimeEdit::dateChanged, this, [this] { DateTimePickerChange(); });
    }
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

MonthlySalesScreen::~MonthlySalesScreen() = default;

void MonthlySalesScreen::FormActivate() {
    QueryScreen::FormActivate();
    // The first pharmacy is selected and its name recorded; both pickers' signals are held back
    // until the end of this scope, so applying the default dates does not run
    // DateTimePickerChange.
    ui_.pharmacy->setCurrentIndex(0);
    pharmacyName_ = ui_.pharmacy->currentText();
    const QSignalBlocker start(ui_.startDate);
    const QSignalBlocker end(ui_.endDate);
    applyDateDefault(DateDefault::TodayToday);
}

void MonthlySalesScreen::ComboBox1Change() {
    // The empty item leaves the name as it was; the preview refuses it.
    if (!ui_.pharmacy->currentText().isEmpty()) {
        pharmacyName_ = ui_.pharmacy->currentText();
    }
}

void MonthlySalesScreen::DateTimePickerChange() {
    // Only warns; the dates stay as the clerk set them and the preview refuses them.
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始日期不能大于终止日期!"));
    }
}

void MonthlySalesScreen::previewClick() {
    // Cleared first, so a refused preview leaves no code behind.
    pharmacyCode_.clear();
    if (ui_.pharmacy->currentText().trimmed().isEmpty()) {
        simpleMessage(QStringLiteral("请选择所属药房!"));
        return;
    }
    // A statement for a period that ends before it starts would carry a meaningless balance.
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始日期不能大于终止日期!"));
        return;
    }
    pharmacyCode_ = pharmacyCode(variant_, ui_.pharmacy->currentText());
    const Filter f{startDay(), endDay(), pharmacyCode_};
    guarded(
        [&] {
            // Both results and previewed_ are emptied before the run, and previewed_ is set only
            // once the run returns, so a failed run leaves no stale lines to drill into.
            StoredProc.clear();
            ADOStoredProc.clear();
            previewed_.reset();
            SalesStatement statement = run(db_, variant_.side, f);
            previewed_ = f;
            StoredProc.reset(std::move(statement.days));
            // reset gives back the summary row it now holds, which fills the statement's figures.
            ResultSet& row = ADOStoredProc.reset(std::move(statement.summary));
            fillStatement(QuickRep1_, variant_, pharmacyName_, f.startDay, f.endDay, row);
            // The report remembers the window, its own name and the filter values it was read for.
            QuickRep1_.setRecordContext(variant_.className, QStringLiteral("QuickRep1"),
                                        f.values());
            // An empty daily list still shows the title and the summary.
            QuickRep1_.printIfEmpty(true);
            report::previewReport(this, QuickRep1_);
        },
        true);
}

}  // namespace orbista
