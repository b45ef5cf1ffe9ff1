// The controls of the outpatient one-day list and where they sit.
#include "outpatient/onedaylist.h"

#include "screenkit/formkit.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

// Builds two rows from top to bottom. The first holds the date picker with a stretch after it. The
// second is the "功能键" group, with its buttons pushed to the right. The returned Ui holds the
// controls that the screen wires up.
Tfrmmz_yrqd::Ui Tfrmmz_yrqd::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.day = kit.singleDate("DateTimePicker1");
    ui.detailButton = kit.button("BitBtn1", QStringLiteral("明细(&A)"));
    ui.closeButton = kit.button("BitBtn3", QStringLiteral("退出(&E)"));

    auto* page = new QVBoxLayout(this);
    page->addWidget(kit.box({}, {u"起始时间", ui.day, RowItem::stretch()}));
    page->addWidget(
        kit.box(QStringLiteral("功能键"), {RowItem::stretch(), ui.detailButton, ui.closeButton}));
    return ui;
}

}  // namespace orbista
