/*
 * Lists inpatient department transfers either for one day or for one inpatient number, depending
 * on the chosen mode. The constructor binds the grid's columns and makes Enter in the day or
 * number box press the query button. FormActivate reloads the number list with patients in
 * hospital and keeps any number already typed. bitbtnqueryClick picks the statement by mode and
 * loads the result into the grid. When nothing matches, it tells the user and returns focus to the
 * input of the active mode.
 */
#include "inpatient/transfers.h"

#include "common/codeentry.h"
#include "db/database.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

Tfrmzy_query_changedepa::Tfrmzy_query_changedepa(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_query_changedepa"), QStringLiteral("住院转科查询")),
      db_(db),
      ui_(buildForm()) {
    using F = GridColumn::Format;
    ADOQuerychange_depa.shownIn(
        ui_.transfersGrid, {{QStringLiteral("changedate"), QStringLiteral("变更时间"), F::Date},
                            {QStringLiteral("code"), QStringLiteral("住院号")},
                            {QStringLiteral("olddepa"), QStringLiteral("原科室")},
                            {QStringLiteral("newdepa"), QStringLiteral("现科室")},
                            {QStringLiteral("recman"), QStringLiteral("登记员")}});
    runOnEnter(ui_.day, ui_.queryButton);
    runOnEnter(ui_.admission, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmzy_query_changedepa::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::SingleToday);
    guarded([this] {
        // The typed text is saved before refilling and restored afterwards, so a partly entered
        // number survives reactivation.
        const QString typed = ui_.admission->currentText();
        fillCombo(ui_.admission,
                  fieldValues(db_, transfers::numbersInHospital(), QStringLiteral("code")));
        ui_.admission->setEditText(typed);
    });
}

void Tfrmzy_query_changedepa::bitbtnqueryClick() {
    // The mode is read once, outside the work, so the statement, the message and the focus all
    // follow the same mode.
    const bool byNumber = ui_.admissionMode->isChecked();
    guarded(
        [&] {
            const Statement s = byNumber
                                    ? transfers::transfersOfNumber(ui_.admission->currentText())
                                    : transfers::transfersOfDay(startDay());
            // An empty result keeps the message and the refocus together, so the user can correct
            // the criterion straight away.
            if (ADOQuerychange_depa.reset(db_.query(s)).isEmpty()) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
                if (byNumber) {
                    ui_.admission->setFocus();
                } else {
                    ui_.day->setFocus();
                }
            }
        },
        true);
}

}  // namespace orbista
