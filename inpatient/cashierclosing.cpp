/*
 * Runs the inpatient cashier closing on screen. The cashier list and date defaults are set once.
 * "结帐" calls zy_zz through cashierclosing::run for the chosen moments and cashier, and shows its
 * one row in three panels. "打印" previews the closing sheet over that same row. The sheet layout is
 * built once in the constructor and fed by ADOStoredProc1, so printing only sets its two captions.
 */
#include "inpatient/cashierclosing.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "db/database.h"
#include "inpatient/cashierclosing_reports.h"
#include "report/report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace orbista {

Tfrmzy_zz::Tfrmzy_zz(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_zz"), QStringLiteral("住院扎帐")),
      db_(db),
      ui_(buildForm()) {
    cashierclosing::buildClosingSheet(QuickRep1_);
    // BitBtn3Click never binds the sheet again, so it reads whatever row ADOStoredProc1 holds at
    // the time.
    ADOStoredProc1.feeds(QuickRep1_);
    connect(ui_.settleButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void Tfrmzy_zz::FormCreate() {
    applyDateDefault(DateDefault::YesterdayToday);
    guarded([this] {
        fillCombo(ui_.cashier,
                  fieldValues(db_, cashierclosing::cashiers(), QStringLiteral("name")));
    });
    // Index -1 leaves the box blank, so a closing run without a choice covers every cashier.
    ui_.cashier->setCurrentIndex(-1);
}

QString Tfrmzy_zz::startText() const {
    // The picker's day plus the time box, e.g. "yyyy-mm-dd" and 08:30:00 give "yyyy-mm-dd
    // 08:30:00", the text zy_zz compares against.
    return startDay() + u' ' + ui_.startTime->time().toString(QStringLiteral("hh:mm:ss"));
}

QString Tfrmzy_zz::endText() const {
    return endDay() + u' ' + ui_.endTime->time().toString(QStringLiteral("hh:mm:ss"));
}

void Tfrmzy_zz::BitBtn1Click() {
    // Dropping the old row and blanking the panels first means a failing call leaves no stale
    // figures on screen or on the sheet.
    ADOStoredProc1.clear();
    showFigures();
    guarded(
        [this] {
            ResultSet& row = ADOStoredProc1.reset(
                cashierclosing::run(db_, {startText(), endText(), ui_.cashier->currentText()}));
            if (row.isEmpty()) {
                message(QStringLiteral("没有费用发生!"), QStringLiteral("提示信息"),
                        PromptIcon::None);
            }
            showFigures();
        },
        true);
}

void Tfrmzy_zz::showFigures() {
    const bool shown = ADOStoredProc1 && !ADOStoredProc1->isEmpty();
    if (shown) {
        ADOStoredProc1->first();
    }
    // Two decimals; with no row the panel is emptied.
    ui_.depositsPanel->setText(shown ? ADOStoredProc1->money(u"yjk").toString(2) : QString());
    ui_.settledPanel->setText(shown ? ADOStoredProc1->money(u"zb").toString(2) : QString());
    ui_.balancePanel->setText(shown ? ADOStoredProc1->money(u"sy").toString(2) : QString());
}

void Tfrmzy_zz::BitBtn3Click() {
    if (!ADOStoredProc1) {
        return;  // no closing yet: nothing to print
    }
    guarded([this] {
        cashierclosing::fillClosingSheet(QuickRep1_, Session::current().hospitalName,
                                         startText() + QStringLiteral("----") + endText());
        ADOStoredProc1->first();
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
