// The controls of the drug master query and where they sit.
#include "pharmacy/druginfo.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Runs inside the constructor's initialiser list; the Ui it returns is then fixed, since ui_ is
// const.
Tfrmmz_xyf_ypinfo::Ui Tfrmmz_xyf_ypinfo::buildForm() {
    using F = GridColumn::Format;
    // No title-bar buttons: 关闭 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    QLabel* prompt = kit.label("Label1", QStringLiteral("请输入药品助记码:"));
    ui.mnemonic = kit.edit("Edit1", 140);
    ui.queryButton = kit.button("bitbtnsave", QStringLiteral("查询(&Q)"));
    // Disabled for good: the search runs as the text is typed, so the button is never needed.
    ui.queryButton->setEnabled(false);
    ui.closeButton = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    // The grid's 640 width fits inside the window's fixed 680.
    ui.drugsGrid = kit.grid("DBGrid1", 640, 220);

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({prompt, ui.mnemonic, RowItem::stretch(), ui.queryButton, ui.closeButton}));
    // Nine detail fields, the last of them the price margin ypcj, which the statement computes and
    // the grid does not list.
    page->addLayout(detailsGrid(this, ui.drugsGrid,
                                {{"药品编号:", "code"},
                                 {"拼音码：", "pym"},
                                 {"药品名称：", "name"},
                                 {"规  格：", "gg"},
                                 {"药品大类：", "bigtype"},
                                 {"类  型：", "type"},
                                 {"批 发 价：", "pfprice", F::Money},
                                 {"零售价:", "lsprice", F::Money},
                                 {"药品差价：", "ypcj", F::Money}},
                                120, 3));
    page->addWidget(ui.drugsGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("〖药品基础信息查询〗")));
    // The size is set, then locked, so the window cannot be resized.
    resize(680, 460);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
