// The controls of the pharmacy stock-take query and where they sit.
#include "pharmacy/stocktake.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace orbista {

Tfrm_pchaxun::Ui Tfrm_pchaxun::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.ComboBox1 = kit.combo("ComboBox1", 140);
    ui.ComboBox1->setEditable(true);
    ui.ComboBox1->addItems({QStringLiteral("门诊西药房"), QStringLiteral("门诊中药房"), QString()});
    ui.ComboBox1->setCurrentText(QStringLiteral("一门诊西药房"));
    ui.pc_date = kit.singleDate("pc_date");
    ui.DBLookupComboBox1 = kit.combo("DBLookupComboBox1", 160);
    ui.DBLookupComboBox1->setEditable(true);
    ui.btn_zmpc = kit.button("btn_zmpc", QStringLiteral("查询(&L)"));
    ui.btn_exit = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.DBGrid2 = kit.grid("DBGrid2", 760, 300);
    ui.DBGrid2->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({u"请选择药房：", ui.ComboBox1, u"盘存日期：", ui.pc_date,
                                  u"药品大类名称：", ui.DBLookupComboBox1, RowItem::stretch(),
                                  ui.btn_zmpc, ui.preview, ui.print, ui.btn_exit}));
    page->addWidget(ui.DBGrid2, 1);
    return ui;
}

}  // namespace orbista
