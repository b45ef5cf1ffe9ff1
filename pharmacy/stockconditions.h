#pragma once

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace orbista {

class FormKit;

// The conditions of the two stock windows: the drug's pinyin prefix and its category, each
// turned on by its check (CheckBox1 and Edit1, CheckBox2 and DBLookupComboBox1), in the frame
// "查询条件" (GroupBox1).
struct StockConditions {
    QCheckBox* pinyinFilter = nullptr;
    QLineEdit* pinyin = nullptr;
    QCheckBox* categoryFilter = nullptr;
    QComboBox* category = nullptr;

    static StockConditions build(FormKit& kit, QWidget* parent);
    // The frame with the two conditions one under the other.
    QGroupBox* frame(QWidget* parent) const;
    // The categories offered, none picked: a pick is lost with the old items.
    void offerCategories(const QStringList& names) const;
};

}  // namespace orbista
