// The controls of the month-end close and where they sit.

#include "common/resultgrid.h"
#include "finance/monthclose.h"
#include "screenkit/formkit.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbista {

Tfrm_month_close::Ui Tfrm_month_close::buildForm() {
    FormKit kit(this);
    Ui ui{};
    // The picker shows only year and month; the day it holds is dropped when a query reduces it to
    // the 1st.
    ui.month = new QDateEdit(QDate::currentDate(), this);
    ui.month->setObjectName(QStringLiteral("monthPicker"));
    ui.month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    ui.month->setCalendarPopup(true);
    ui.queryButton = kit.button("queryButton", QStringLiteral("查询"));
    ui.printButton = kit.button("printButton", QStringLiteral("打印"));
    ui.closeButton = kit.button("closeButton", QStringLiteral("退出"));
    ui.grid = kit.grid("closeGrid", 900, 420);
    ui.verdict = kit.label("verdictLabel");
    QFont bold = ui.verdict->font();
    bold.setBold(true);
    ui.verdict->setFont(bold);

    // The stretch pushes the bold verdict label to the right end of the month row.
    QGroupBox* conditions =
        kit.box(QStringLiteral("核对月份"), {u"月份：", ui.month, RowItem::stretch(), ui.verdict},
                "monthBox");
    auto* page = new QVBoxLayout(this);
    page->addWidget(conditions);
    // Stretch factor 1 gives the grid all the spare height of the page.
    page->addWidget(ui.grid, 1);
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.queryButton, ui.printButton, ui.closeButton}));
    // The starting size is wider than the grid's 900, which leaves room for the layout's margins.
    resize(1000, 600);
    return ui;
}

}  // namespace orbista
