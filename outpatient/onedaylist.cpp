/*
 * The outpatient one-day cost list screen. The constructor builds the printout once and binds the
 * cost result to it. The button queries the start day; when rows come back, it sets the printout's
 * day and previews it. A database or other exception becomes one message.
 */
#include "outpatient/onedaylist.h"

#include "common/prompts.h"
#include "db/database.h"
#include "outpatient/onedaylist_sql.h"
#include "report/report.h"

#include <QPushButton>

namespace orbista {

Tfrmmz_yrqd::Tfrmmz_yrqd(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_yrqd"), QStringLiteral("门诊费用一日清单")),
      db_(db),
      ui_(buildForm()) {
    onedaylist::buildOneDayList(QuickRep1_);
    ado_cost.feeds(QuickRep1_);
    connect(ui_.detailButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmmz_yrqd::FormShow() {
    // A single day, today by default; only startDay is read.
    applyDateDefault(DateDefault::SingleToday);
}

void Tfrmmz_yrqd::BitBtn1Click() {
    QString failure;
    try {
        previewTakings();
        // Returns on success, so the error message below is reached only after an exception.
        return;
    } catch (const DbError& e) {
        failure = e.detail();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The desk's own words, then what the database said, so the cause can be reported.
    simpleMessage(QStringLiteral("数据库出错!,请重新再度!!!") + u'\n' + failure);
}

void Tfrmmz_yrqd::previewTakings() {
    const QString day = startDay();
    // With no cost for the day, the screen shows a message and fills and previews nothing.
    if (ado_cost.reset(onedaylist::run(db_, {day})).isEmpty()) {
        simpleMessage(QStringLiteral("当日无费用!"));
        return;
    }
    onedaylist::fillOneDayList(QuickRep1_, day);
    report::previewReport(this, QuickRep1_);
}

}  // namespace orbista
