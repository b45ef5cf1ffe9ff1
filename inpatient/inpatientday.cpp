/*
 * Runs the one-day list of inpatient fees: the constructor builds the form, lays out QuickRep1_
 * and makes adq_query show its lines in the grid and feed the report. FormShow loads the
 * departments and sets the defaults; a query reads the chosen day's lines, optionally of one
 * department, and replaces or clears what is listed. Preview and print both go through
 * readyToPrint, which fills the report's texts and rewinds the query.
 */
#include "inpatient/inpatientday.h"

#include "common/codeentry.h"
#include "db/database.h"
#include "inpatient/inpatientday_reports.h"
#include "report/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace orbista {

namespace {

const QString kAsk = QStringLiteral("系统操作提示");

QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("住院号")},
            {QStringLiteral("fydate"), QStringLiteral("费用发生时间"), F::Minutes},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fybigtype"), QStringLiteral("费用大类")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fynum"), QStringLiteral("费用数"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("费用价格"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("recman"), QStringLiteral("登记员")},
            {QStringLiteral("jzcode"), QStringLiteral("结帐单号")},
            {QStringLiteral("jzdate"), QStringLiteral("结帐时间"), F::Minutes},
            {QStringLiteral("jzman"), QStringLiteral("结帐员")},
            {QStringLiteral("jztype"), QStringLiteral("结帐方式")},
            {QStringLiteral("jzmemo"), QStringLiteral("结帐备注")},
            {QStringLiteral("fystatus"), QStringLiteral("结帐状态")}};
}

}  // namespace

Tfrmzy_cost_day::Tfrmzy_cost_day(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_cost_day"), QStringLiteral("住院部一日清单")),
      db_(db),
      ui_(buildForm()) {
    inpatientday::buildDayList(QuickRep1_);
    adq_query.shownIn(ui_.linesGrid, lineColumns()).feeds(QuickRep1_);
    // Ticking moves focus to the department; unticking clears it, so the filter and the text
    // agree.
    connect(ui_.departmentFilter, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            ui_.department->setFocus();
        } else {
            ui_.department->setEditText({});
        }
    });
    // Typing a department ticks the filter; clearing the text leaves it ticked, and the clear done
    // on unticking does not tick it again.
    connect(ui_.department, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty()) {
            ui_.departmentFilter->setChecked(true);
        }
    });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_queryClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { btn_viewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmzy_cost_day::FormShow() {
    guarded([this] {
        // The list holds the name field of the departments ordered by code; the text is cleared
        // after filling so no department is preset.
        fillCombo(ui_.department,
                  fieldValues(db_, inpatientday::departmentsByCode(), QStringLiteral("name")));
    });
    ui_.department->setEditText({});
    applyDateDefault(DateDefault::SingleToday);
    // setChecked does not emit clicked, so the focus is set here rather than by the checkbox
    // handler.
    ui_.departmentFilter->setChecked(true);
    ui_.department->setFocus();
}

void Tfrmzy_cost_day::btn_queryClick() {
    const QString department = ui_.department->currentText();
    // A ticked filter needs a department: the query stops before reading anything.
    if (ui_.departmentFilter->isChecked() && department.trimmed().isEmpty()) {
        message(QStringLiteral("请先选择部门!"), kAsk);
        ui_.department->setFocus();
        return;
    }
    guarded(
        [&] {
            // The department goes into the filter only while ticked; otherwise nullopt leaves it
            // out.
            const inpatientday::Filter filter{startDay(), ui_.departmentFilter->isChecked()
                                                              ? std::optional<QString>(department)
                                                              : std::nullopt};
            auto lines = inpatientday::run(db_, filter);
            // An empty result clears the earlier list, so the grid and the report no longer hold
            // old lines.
            if (lines->isEmpty()) {
                adq_query.clear();
                message(QStringLiteral("没有满足条件的数据!"), kAsk);
                return;
            }
            adq_query.reset(std::move(lines));
        },
        true);
}

bool Tfrmzy_cost_day::readyToPrint() {
    if (!adq_query) {
        return false;  // nothing listed: nothing to print
    }
    // The department caption is empty when the filter is off; first() then rewinds the lines so
    // the report starts at the first one, whatever row the grid was on.
    inpatientday::fillDayList(
        QuickRep1_, ui_.departmentFilter->isChecked() ? ui_.department->currentText() : QString());
    adq_query->first();
    return true;
}

void Tfrmzy_cost_day::btn_viewClick() {
    guarded([this] {
        if (readyToPrint()) {
            report::previewReport(this, QuickRep1_);
        }
    });
}

void Tfrmzy_cost_day::btn_printClick() {
    guarded([this] {
        if (readyToPrint()) {
            report::printReport(this, QuickRep1_);
        }
    });
}

}  // namespace orbista
