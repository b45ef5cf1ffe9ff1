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
    adq_zyin.shownIn(ui_.DBGrid1, patientColumns());
    for (QWidget* box : std::initializer_list<QWidget*>{ui_.cbx_zycode, ui_.cbx_depa, ui_.edt_name,
                                                        ui_.cbx_status}) {
        runOnEnter(box, ui_.bitbtnquery);
    }
    connect(ui_.cbx_zycode, &QComboBox::editTextChanged, this, [this] { cbx_zycodeChange(); });
    connect(ui_.bitbtnquery, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCount(); });
}

void Tfrmzy_query_inman::FormActivate() {
    QueryScreen::FormActivate();
    guarded([this] {
        fillCombo(ui_.cbx_depa,
                  fieldValues(db_, inpatientlist::departmentsByCode(), QStringLiteral("name")));
        fillCombo(ui_.cbx_zycode,
                  fieldValues(db_, inpatientlist::numbersInHospital(), QStringLiteral("code")));
    });
    ui_.cbx_zycode->setEditText({});
    ui_.cbx_depa->setEditText({});
    ui_.edt_name->clear();
    ui_.cbx_status->setEditText({});
}

void Tfrmzy_query_inman::cbx_zycodeChange() {
    if (isStrictNumericText(ui_.cbx_zycode->currentText())) {
        return;
    }
    ui_.cbx_zycode->setEditText({});
    ui_.cbx_zycode->setFocus();
    simpleMessage(QStringLiteral("输入非法住院号"));
}

bool Tfrmzy_query_inman::blankFilter() {
    const struct {
        QCheckBox* check;
        QWidget* box;
        QString text;
        const char* message;
    } filters[] = {
        {ui_.cb_zycode, ui_.cbx_zycode, ui_.cbx_zycode->currentText(), "请输入病人的住院号！"},
        {ui_.cb_depa, ui_.cbx_depa, ui_.cbx_depa->currentText(), "请选择入院科室！"},
        {ui_.cb_name, ui_.edt_name, ui_.edt_name->text(), "请输入病人姓名！"},
        {ui_.cb_status, ui_.cbx_status, ui_.cbx_status->currentText(), "请选择解锁状态！"},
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

void Tfrmzy_query_inman::listPatients() {
    inpatientlist::Filter f;
    f.number = ui_.cbx_zycode->currentText();
    f.department = ui_.cbx_depa->currentText();
    f.name = ui_.edt_name->text();
    f.feeStatus = ui_.cbx_status->currentText();
    ResultSet& rows = adq_zyin.reset(db_.query(inpatientlist::patientsInHospital(f)));
    showCount();
    if (rows.isEmpty()) {
        message(QStringLiteral("没有符合条件的在院病人信息！"), QStringLiteral("系统提示"));
    }
}

void Tfrmzy_query_inman::showCount() {
    if (!adq_zyin) {
        return;
    }
    QString text = QStringLiteral("在院病人数: ") + QString::number(adq_zyin->recordCount());
    if (const int row = adq_zyin->currentRow(); row >= 0) {
        text += QStringLiteral(" / 当前数: ") + QString::number(row + 1);
    }
    ui_.Panelinfo->setText(text);
}

}  // namespace orbista
