/*
 * Runs the work detail statement for a range of whole days and previews it as the QuickRep1 sheet,
 * with each amount able to open the lines behind it. The constructor lays out the sheet, binds
 * StoredProc to it as its data and wires the drill-down, the date check and both buttons.
 * previewClick empties StoredProc and previewed_ first, runs workdetail::run, records the period
 * in previewed_, fills the title and previews the sheet. The drill-down reads previewed_, so it
 * can query lines only for the period whose rows StoredProc holds.
 */
#include "finance/workdetail.h"

#include "common/session.h"
#include "db/database.h"
#include "finance/workdetail_reports.h"
#include "finance/workdetail_sql.h"
#include "report/report.h"
#include "screenkit/drilldown.h"

#include <QPushButton>

namespace orbista {

Tfrm_pr_work::Tfrm_pr_work(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_pr_work"), QStringLiteral("工作明细统计窗口")),
      db_(db),
      ui_(buildForm()) {
    workdetail::buildWorkDetail(QuickRep1_);
    StoredProc.feeds(QuickRep1_);
    // The figure, a builder of the lines statement for a clicked group, and the cells an amount
    // column stands for, all taken from workdetail so the window and its printout drill alike.
    drillFromPrintout(*this, QuickRep1_, db_,
                      {workdetail::cellFigure(),
                       [this](const QVariantMap& group) -> std::optional<Statement> {
                           // Before a preview has run, no period is known, so a double-click opens
                           // nothing.
                           if (!previewed_) {
                               return std::nullopt;
                           }
                           return workdetail::cellLines(*previewed_, group);
                       },
                       {},
                       [] { return workdetail::cellsOf(); }});
    // Both pickers share one check, so changing either end re-tests the whole range.
    for (DatePicker* picker : {ui_.startDate, ui_.endDate}) {
        connect(picker, &QDateTimeEdit::dateChanged, this, [this] { DateTimePickerChange(); });
    }
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_pr_work::FormShow() {
    applyDateDefault(DateDefault::NowNow);
}

void Tfrm_pr_work::DateTimePickerChange() {
    // The warning only: the values stay as chosen and a preview still sends them.
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始日期不能大于终止日期!"));
    }
}

void Tfrm_pr_work::previewClick() {
    // Whole days: the pickers show no time of day, so none they happen to carry (the moment
    // the window opened) may shorten the period the sheet prints and sums.
    const workdetail::Filter filter =
        workdetail::Filter::ofDays(dayText(dateRange().start), dayText(dateRange().end));
    // Both are emptied before the run, so a run that fails inside guarded leaves neither old rows
    // nor an old period behind.
    StoredProc.clear();
    previewed_.reset();
    guarded(
        [&] {
            ResultSet& rows = StoredProc.reset(workdetail::run(db_, filter));
            // Set only once run has returned, so previewed_ always names the period of the rows
            // just bound.
            previewed_ = filter;
            if (rows.isEmpty()) {
                // An empty result is unbound, so no blank sheet is previewed; only the message is
                // shown.
                StoredProc.clear();
                simpleMessage(QStringLiteral("没有符合条件的数据!"));
                return;
            }
            workdetail::fillWorkDetail(QuickRep1_, Session::current().hospitalName, filter.start,
                                       filter.end);
            // Moves back to the first row before the report reads the rows.
            rows.first();
            report::previewReport(this, QuickRep1_);
        },
        true);
}

}  // namespace orbista
