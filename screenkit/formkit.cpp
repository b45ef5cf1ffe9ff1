/*
 * Builds a query screen's controls and rows on the screen the kit was made with. Each control is
 * parented to that screen and given its object name. The date, mode, record and status-bar helpers
 * also hand their controls to the screen's own registration calls. Every radio button made through
 * mode joins one button group, created on first use and kept in modes_, so one kit should build
 * all of a screen's modes. The arranging helpers fill horizontal layouts from RowItem lists
 * through one shared loop.
 */
#include "screenkit/formkit.h"

#include "common/codeentry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>

namespace orbista {

namespace {

// Caption items become new labels with `parent` as their parent; row passes nullptr, so its labels
// get a parent only once that layout is placed in a widget.
void addItems(QBoxLayout* layout, QWidget* parent, std::initializer_list<RowItem> items) {
    for (const RowItem& item : items) {
        switch (item.kind) {
            case RowItem::Kind::Widget:
                layout->addWidget(item.widget);
                break;
            case RowItem::Kind::Caption:
                layout->addWidget(new QLabel(item.caption, parent));
                break;
            case RowItem::Kind::Stretch:
                layout->addStretch();
                break;
        }
    }
}

}  // namespace

// The start picker stores kStartTimeOfDay and the end picker kEndTimeOfDay, so a day-granular
// range covers the whole of its last day.
std::pair<DatePicker*, DatePicker*> FormKit::dateRange(const char* start, const char* end) {
    auto* from = screen_->createDatePicker(QString::fromLatin1(start), kStartTimeOfDay);
    auto* to = screen_->createDatePicker(QString::fromLatin1(end), kEndTimeOfDay);
    screen_->setDatePickers(from, to);
    return {from, to};
}

DatePicker* FormKit::singleDate(const char* name, QTime storedTime) {
    auto* picker = screen_->createDatePicker(QString::fromLatin1(name), storedTime);
    screen_->setDatePickers(picker);
    return picker;
}

QRadioButton* FormKit::mode(const char* name, const QString& caption, bool on) {
    // The group is created lazily, parented to the screen, so every mode this kit makes shares it
    // and an exclusive group keeps only one checked.
    if (!modes_) {
        modes_ = new QButtonGroup(screen_);
    }
    auto* rb = named(new QRadioButton(caption, screen_), name);
    modes_->addButton(rb);
    // Checking happens after the button joins the group, so an exclusive group unchecks whichever
    // mode was on before.
    rb->setChecked(on);
    return rb;
}

void FormKit::modeBoxes(QRadioButton* mode, std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes) {
        screen_->bindFilterMode(mode, box);
    }
    // Only the first box takes focus when the mode is clicked; an empty list binds no box and
    // connects nothing.
    if (boxes.size() > 0) {
        QWidget* first = *boxes.begin();
        QObject::connect(mode, &QRadioButton::clicked, first, [first] { first->setFocus(); });
    }
}

QCheckBox* FormKit::checkFilter(const char* name, const QString& caption, QWidget* box,
                                bool focusOnCheck) {
    auto* check = named(new QCheckBox(caption, screen_), name);
    // The box starts disabled to match the check box's initial unchecked state.
    box->setEnabled(false);
    QObject::connect(check, &QCheckBox::clicked, box, [box, focusOnCheck](bool on) {
        box->setEnabled(on);
        if (on) {
            if (focusOnCheck) {
                box->setFocus();
            }
            return;
        }
        // On uncheck, a line edit is emptied, an editable combo loses its typed text, and a fixed
        // combo is left with no current item (index -1); other widget kinds are only disabled.
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            e->clear();
        } else if (auto* c = qobject_cast<QComboBox*>(box); c && c->isEditable()) {
            c->setEditText({});
        } else if (c) {
            c->setCurrentIndex(-1);
        }
    });
    return check;
}

QLineEdit* FormKit::edit(const char* name, int width, const QString& hint) {
    auto* e = named(new QLineEdit(screen_), name);
    // A width of zero or less leaves the edit's width to the layout.
    if (width > 0) {
        e->setFixedWidth(width);
    }
    if (!hint.isEmpty()) {
        e->setToolTip(hint);
    }
    return e;
}

QComboBox* FormKit::combo(const char* name, int minWidth) {
    auto* c = named(new QComboBox(screen_), name);
    c->setMinimumWidth(minWidth);
    return c;
}

CodeNameCombo FormKit::codeNameCombo(const char* codeBox, const char* list) {
    // The code box is fixed at 70 pixels; the lambda copies the two pointers and, on each index
    // change, writes codeOfItem of the combo's current text into it.
    CodeNameCombo pair{edit(codeBox, 70), combo(list)};
    QObject::connect(pair.list, &QComboBox::currentIndexChanged, pair.code,
                     [pair] { pair.code->setText(codeOfItem(pair.list->currentText())); });
    return pair;
}

QPushButton* FormKit::button(const char* name, const QString& caption, const QString& hint) {
    auto* b = actionButton(screen_, name, caption);
    if (!hint.isEmpty()) {
        b->setToolTip(hint);
    }
    return b;
}

std::pair<QPushButton*, QPushButton*> FormKit::recordButtons(const char* prior, const char* next,
                                                             ResultGrid* grid) {
    // The buttons have no caption; the standard arrow icons show their direction, and the screen
    // wires them to move through `grid`.
    auto* up = button(prior, QString());
    up->setIcon(screen_->style()->standardIcon(QStyle::SP_ArrowUp));
    auto* down = button(next, QString());
    down->setIcon(screen_->style()->standardIcon(QStyle::SP_ArrowDown));
    screen_->setupRecordButtons(up, down, grid);
    return {up, down};
}

ResultGrid* FormKit::grid(const char* name, int minWidth, int minHeight) {
    auto* g = named(new ResultGrid(screen_), name);
    g->setMinimumSize(minWidth, minHeight);
    return g;
}

QLabel* FormKit::label(const char* name, const QString& text) {
    return named(new QLabel(text, screen_), name);
}

QLabel* FormKit::panel(const char* name, int minWidth) {
    auto* p = label(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(minWidth);
    return p;
}

QStatusBar* FormKit::statusBar(const QString& title, QueryScreen::OperatorPanel style) {
    return screen_->createStatusBar(title, style);
}

QHBoxLayout* FormKit::row(std::initializer_list<RowItem> items) {
    auto* layout = new QHBoxLayout;
    // row is static and has no screen, so its caption labels start without a parent.
    addItems(layout, nullptr, items);
    return layout;
}

QGroupBox* FormKit::box(const QString& title, std::initializer_list<RowItem> items,
                        const char* name) {
    auto* group = new QGroupBox(title, screen_);
    if (name) {
        group->setObjectName(QString::fromLatin1(name));
    }
    addItems(new QHBoxLayout(group), group, items);
    return group;
}

QWidget* FormKit::panelRow(std::initializer_list<RowItem> items) {
    auto* frame = new QFrame(screen_);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(frame);
    addItems(layout, frame, items);
    // The trailing stretch keeps the row's items packed to the left.
    layout->addStretch();
    return frame;
}

}  // namespace orbista
