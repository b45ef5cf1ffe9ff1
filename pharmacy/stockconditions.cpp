/*
 * Creates the two stock-query conditions, each a check beside its input, and lays them out in a
 * titled frame. build must run first, because frame and offerCategories use the widgets it stores.
 */
#include "pharmacy/stockconditions.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace orbista {

StockConditions StockConditions::build(FormKit& kit, QWidget* parent) {
    StockConditions c;
    c.pinyinFilter = named(new QCheckBox(QStringLiteral("药品拼音码"), parent), "CheckBox1");
    c.pinyin = kit.edit("Edit1", 140);
    c.categoryFilter = named(new QCheckBox(QStringLiteral("药品大类"), parent), "CheckBox2");
    c.category = kit.combo("DBLookupComboBox1", 160);
    return c;
}

QGroupBox* StockConditions::frame(QWidget* parent) const {
    auto* group = named(new QGroupBox(QStringLiteral("查询条件"), parent), "GroupBox1");
    // The checks take column 0 and their inputs column 1, with pinyin on row 0 and category on row
    // 1.
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(pinyinFilter, 0, 0);
    conditions->addWidget(pinyin, 0, 1);
    conditions->addWidget(categoryFilter, 1, 0);
    conditions->addWidget(category, 1, 1);
    return group;
}

void StockConditions::offerCategories(const QStringList& names) const {
    QueryScreen::fillCombo(category, names);
    // Index -1 leaves the refilled combo with no category selected.
    category->setCurrentIndex(-1);
}

}  // namespace orbista
