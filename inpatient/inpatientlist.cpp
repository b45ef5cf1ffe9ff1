/*
 * Runs the in-hospital patient query screen. Four condition boxes each have a checkbox, and a
 * ticked box must not be blank. FormActivate fills the department and number lists and empties
 * every box. A query checks the ticked boxes, builds the filter from all four texts, runs
 * patientsInHospital and shows the count and current row in the info panel. The number box accepts
 * only strictly numeric text.
 */
#include "inpatient/inpatientlist.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "common/textroutines.h"
#include "db/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

namespace {

const QString kAsk = QStringLiteral("系统操作提示");

QList<GridColumn> patientColumns() {
    using F = GridColumn::Format;
    QList<GridColumn> columns{{QStringLiteral("code"), QStringLiteral("住院号")},
                              {QStringLiteral("indate"), QStringLiteral("入院日期"), F::Minutes},
                              {QStringLiteral("name"), QStringLiteral("姓名")},
                              {QStringLiteral("sex"), QStringLiteral("性别")},
                              {QStringLiteral("age"), QStringLiteral("年龄")},
                              {QStringLiteral("marry"), QStringLiteral("婚姻状况")},
                              {QStringLiteral("zhiye"), QStringLiteral("职业")},
                              {QStringLiteral("nation"), QStringLiteral("民族")},
                              {QStringLiteral("indepa"), QStringLiteral("入院科室")},
                              {QStringLiteral("lxr"), QStringLiteral("联系人")},
                              {QStringLiteral("tel"), QStringLiteral("联系电话")},
                              {QStringLiteral("cwh"), QStringLiteral("床位号")},
                              {QStringLiteral("status1"), QStringLiteral("费用状态")}};
    // All thirteen columns are centred.
    for (GridColumn& c : columns) {
        c.alignment = Qt::AlignCenter;
    }
    return columns;
}

}  // namespace

Tfrmzy_query_inman::Tfrmzy_query_inman(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_query_inman"),
                  QStringLiteral("在院病人基础信息查询")),
      db_(db),
      ui_(buildForm()) {
    adq_zyin.shownIn(ui_.patientsGrid, patientColumns());
    // Pressing Enter in any of the four boxes runs the query.
    for (QWidget* box :
         std::initializer_list<QWidget*>{ui_.admission, ui_.department, ui_.name, ui_.status}) {
        runOnEnter(box, ui_.queryButton);
    }
    // Each edit of the number is checked at once instead of at query time.
    connect(ui_.admission, &QComboBox::editTextChanged, this, [this] { cbx_zycodeChange(); });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Moving the grid's current row updates the current position in the info panel.
    connect(ui_.patientsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCount(); });
}

void Tfrmzy_query_inman::FormActivate() {
    QueryScreen::FormActivate();
    guarded([this] {
        fillCombo(ui_.department,
                  fieldValues(db_, inpatientlist::departmentsByCode(), QStringLiteral("name")));
        fillCombo(ui_.admission,
                  fieldValues(db_, inpatientlist::numbersInHospital(), QStringLiteral("code")));
    });
    // The boxes are emptied after the lists are filled, so each activation starts with no
    // conditions.
    ui_.admission->setEditText({});
    ui_.department->setEditText({});
    ui_.name->clear();
    ui_.status->setEditText({});
}

void Tfrmzy_query_inman::cbx_zycodeChange() {
    // Numeric text stays as it is; otherwise the box is emptied, focus returns to it and a message
    // explains why.
    if (isStrictNumericText(ui_.admission->currentText())) {
        return;
    }
    ui_.admission->setEditText({});
    ui_.admission->setFocus();
    simpleMessage(QStringLiteral("输入非法住院号"));
}

// Returns true, after a message and focus on the box, at the first ticked condition whose text is
// blank after trimming. The table's order decides which message shows when several are blank, and
// an unticked box may stay blank.
bool Tfrmzy_query_inman::blankFilter() {
    const struct {
        QCheckBox* check;
        QWidget* box;
        QString text;
        const char* message;
    } filters[] = {
        {ui_.admissionFilter, ui_.admission, ui_.admission->currentText(), "请输入病人的住院号！"},
        {ui_.departmentFilter, ui_.department, ui_.department->currentText(), "请选择入院科室！"},
        {ui_.nameFilter, ui_.name, ui_.name->text(), "请输入病人姓名！"},
        {ui_.statusFilter, ui_.status, ui_.status->currentText(), "请选择解锁状态！"},
    };
    for (const auto& f : filters) {
        if (f.check->isChecked() && f.text.trimmed().isEmpty()) {
            message(QString::fromUtf8(f.message), kAsk);
            f.box->setFocus();
            return true;
        }
    }
    return false;
}

void Tfrmzy_query_inman::bitbtnqueryClick() {
    if (blankFilter()) {
        return;
    }
    guarded([this] { listPatients(); }, true);
}

// All four texts go into the filter whether or not their box is ticked; the checkboxes only demand
// non-blank text in blankFilter.
void Tfrmzy_query_inman::listPatients() {
    inpatientlist::Filter f;
    f.number = ui_.admission->currentText();
    f.department = ui_.department->currentText();
    f.name = ui_.name->text();
    f.feeStatus = ui_.status->currentText();
    ResultSet& rows = adq_zyin.reset(db_.query(inpatientlist::patientsInHospital(f)));
    // The count is shown before the empty-result message, so the panel already reads 0 when
    // nothing matched.
    showCount();
    if (rows.isEmpty()) {
        message(QStringLiteral("没有符合条件的在院病人信息！"), QStringLiteral("系统提示"));
    }
}

void Tfrmzy_query_inman::showCount() {
    // Before the first query there is no result, and the panel is left unchanged.
    if (!adq_zyin) {
        return;
    }
    QString text = QStringLiteral("在院病人数: ") + QString::number(adq_zyin->recordCount());
    // currentRow is zero-based and negative when no row is current, so row 0 shows as "当前数: 1".
    if (const int row = adq_zyin->currentRow(); row >= 0) {
        text += QStringLiteral(" / 当前数: ") + QString::number(row + 1);
    }
    ui_.infoPanel->setText(text);
}

}  // namespace orbista
