/*
 * Helpers that make a condition's check box, tie its inputs' enabled state to the box, and move
 * the focus along on Enter.
 */
#include "warehouse/conditions.h"

#include "screenkit/formkit.h"

#include <QCheckBox>

namespace orbista {

QCheckBox* conditionBox(QWidget* parent, const char* objectName, const QString& caption, bool on) {
    auto* box = named(new QCheckBox(caption, parent), objectName);
    box->setChecked(on);
    return box;
}

// toggled fires only on a change, so the caller must set the inputs' starting state; the box is
// the connection's context, so the link ends with it.
void enableWith(QCheckBox* box, const QList<QWidget*>& inputs) {
    QObject::connect(box, &QCheckBox::toggled, box, [inputs](bool on) {
        for (QWidget* w : inputs) {
            w->setEnabled(on);
        }
    });
}

// Stops at the first enabled widget; with none enabled the focus stays where it is.
void focusFirstEnabled(std::initializer_list<QWidget*> next) {
    for (QWidget* w : next) {
        if (w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

}  // namespace orbista
