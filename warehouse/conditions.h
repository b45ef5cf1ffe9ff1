#pragma once

#include <QColor>
#include <QList>

#include <initializer_list>

class QCheckBox;
class QString;
class QWidget;

namespace orbista {

// The pale tool-tip colour the condition boxes of the loss and stock-take queries return to
// when they lose the focus.
inline const QColor kInfoBackground(255, 255, 225);

// A condition's check box, named as the screen's handlers know it.
QCheckBox* conditionBox(QWidget* parent, const char* objectName, const QString& caption, bool on);
// Checking the box enables `inputs`, unchecking disables them (also when set by the screen).
void enableWith(QCheckBox* box, const QList<QWidget*>& inputs);
// Enter in a condition moves the focus to the first of `next` that is enabled (none: stays).
void focusFirstEnabled(std::initializer_list<QWidget*> next);

}  // namespace orbista
