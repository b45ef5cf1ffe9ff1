/*
 * Base dialog for query screens that gives status bars, date pickers, filter boxes, grids and
 * prompts shared behaviour, driven mostly by one event filter. Helpers register widgets into maps
 * (Enter handlers, focus handlers, focus colours, box-and-mode pairs), and eventFilter dispatches
 * key presses and focus changes through those maps. On the first show it caps filter text length,
 * lets grids stretch, restores remembered geometry, hooks grid summaries and exports, and adds a
 * quick-period menu, then runs FormShow and FormActivate; hiding saves the geometry. guarded runs
 * work under a wait cursor and turns database and standard exceptions into message boxes,
 * returning whether the work succeeded.
 */
#include "screenkit/queryscreen.h"

#include "common/waitcursor.h"

#include "common/codeentry.h"
#include "common/longworkwindow.h"
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "screenkit/gridexport.h"
#include "screenkit/screenregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace orbista {

namespace {

// The background a watched box takes while it has focus.
const QColor kLime(0, 255, 0);

// Geometry is stored per screen object name under this organisation and application.
QSettings screenSettings() {
    return QSettings(QStringLiteral("orbista"), QStringLiteral("orbista-finance"));
}

QString geometryKey(const QString& screen) {
    return QStringLiteral("screens/%1/geometry").arg(screen);
}

// The grids a layout item holds, directly or inside.
QList<ResultGrid*> gridsIn(QLayoutItem* item) {
    // A widget that is itself a grid counts once; otherwise every grid among its descendants
    // counts.
    if (QWidget* w = item->widget()) {
        if (auto* grid = qobject_cast<ResultGrid*>(w)) {
            return {grid};
        }
        return w->findChildren<ResultGrid*>();
    }
    QList<ResultGrid*> grids;
    if (QLayout* inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i) {
            grids += gridsIn(inner->itemAt(i));
        }
    }
    return grids;
}

// Rows and columns holding a grid grow with the window, each grid in proportion to the room
// its form gave it; the filters and buttons keep their size.
void giveGridsTheRoom(QLayout* layout) {
    auto* box = qobject_cast<QBoxLayout*>(layout);
    // Horizontal boxes share room by width, all other layouts by height.
    const bool across = box && (box->direction() == QBoxLayout::LeftToRight ||
                                box->direction() == QBoxLayout::RightToLeft);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        const QList<ResultGrid*> grids = gridsIn(item);
        if (grids.isEmpty()) {
            continue;
        }
        // Only items the form left without a stretch get one: the summed minimum extent of their
        // grids divided by 40, at least 1. For example, items holding grids 600 and 200 pixels
        // tall get stretches 15 and 5.
        if (box && box->stretch(i) == 0) {
            int room = 0;
            for (const ResultGrid* grid : grids) {
                room += across ? grid->minimumWidth() : grid->minimumHeight();
            }
            box->setStretch(i, std::max(1, room / 40));
        }
        // Recurses into nested layouts, and into a widget's own layout unless that widget is a
        // grid.
        if (QLayout* inner = item->layout()) {
            giveGridsTheRoom(inner);
        } else if (QWidget* w = item->widget(); w && w->layout() && !qobject_cast<ResultGrid*>(w)) {
            giveGridsTheRoom(w->layout());
        }
    }
}

// Puts `widget` right after `anchor` in the row that holds it; false when no row does.
bool insertAfter(QWidget* anchor, QWidget* widget, QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == anchor) {
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                box->insertWidget(i + 1, widget);
                return true;
            }
            // In a grid, the cell to the right when it is free.
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0;
                int column = 0;
                int rows = 0;
                int columns = 0;
                // The new widget goes in the same row just past the anchor's span, e.g. column 3
                // for an anchor at column 2 spanning 1, but only if that cell is empty.
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                if (!grid->itemAtPosition(row, column + columns)) {
                    grid->addWidget(widget, row, column + columns, Qt::AlignLeft);
                    return true;
                }
            }
            return false;
        }
        // Nested layouts are searched depth-first, and the first match wins.
        if (item->layout() && insertAfter(anchor, widget, item->layout())) {
            return true;
        }
    }
    return false;
}

bool insertAfter(QWidget* anchor, QWidget* widget) {
    QWidget* holder = anchor->parentWidget();
    // Only the layout of the anchor's parent widget, and what it nests, is searched.
    return holder && holder->layout() && insertAfter(anchor, widget, holder->layout());
}

void paintBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    // Both Base and Button are set so that line edits and combo boxes alike show the colour.
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

}  // namespace

QueryScreen::QueryScreen(QWidget* owner, const QString& objectName, const QString& caption)
    : QDialog(owner) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QStatusBar* QueryScreen::createStatusBar(const QString& title, OperatorPanel style) {
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    operatorStyle_ = style;
    // Three panels: the title (the only one that stretches), the operator and a fixed tag;
    // FormActivate writes panel 1.
    const int widths[] = {220, 200, 160};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(status_);
        l->setMinimumWidth(widths[i]);
        status_->addWidget(l, i == 0 ? 1 : 0);
        statusPanels_.append(l);
    }
    statusPanels_[0]->setText(title);
    statusPanels_[2]->setText(QStringLiteral("【ORBISTA】"));
    statusPanels_[2]->setAlignment(Qt::AlignCenter);
    return status_;
}

QString QueryScreen::statusPanelText(int panel) const {
    // An index past the panels created gives an empty text.
    return panel < statusPanels_.size() ? statusPanels_[panel]->text() : QString();
}

DatePicker* QueryScreen::createDatePicker(const QString& objectName, QTime storedTime) {
    // Starts on today's date with the given time of day.
    auto* picker = new DatePicker(QDateTime(QDate::currentDate(), storedTime), this);
    picker->setObjectName(objectName);
    return picker;
}

void QueryScreen::setDatePickers(DatePicker* start, DatePicker* end) {
    start_ = start;
    end_ = end;
    // What a print from this screen is recorded with: the period its pickers show.
    const auto keepPrintFilters = [this] {
        QVariantMap filters{{QStringLiteral("start"), startDay()}};
        if (end_) {
            filters.insert(QStringLiteral("end"), endDay());
        }
        setProperty("printFilters", filters);
    };
    for (DatePicker* picker : {start, end}) {
        if (picker) {
            connect(picker, &QDateTimeEdit::dateTimeChanged, this, keepPrintFilters);
        }
    }
    // Run once now so the property exists before the first change.
    keepPrintFilters();
}

void QueryScreen::applyDateDefault(DateDefault kind) {
    if (activatingAgain_) {
        return;  // the period that ran stays, so what is printed next is what was asked
    }
    const DateRangeValues v =
        orbista::applyDateDefault(kind, dateRange(), QDateTime::currentDateTime());
    if (start_) {
        start_->setValue(v.start);
    }
    if (end_) {
        end_->setValue(v.end);
    }
}

void QueryScreen::applyQuickPeriod(QuickPeriod period) {
    const auto [first, last] = quickPeriodDays(period, QDate::currentDate());
    if (start_) {
        // Quick periods change only the dates; each picker keeps its time of day.
        start_->setValue(QDateTime(first, start_->value().time()));
    }
    if (end_) {
        end_->setValue(QDateTime(last, end_->value().time()));
    }
}

DateRangeValues QueryScreen::dateRange() const {
    const QDateTime s = start_ ? start_->value() : QDateTime();
    // Without an end picker the end equals the start; without a start picker both are invalid.
    return {s, end_ ? end_->value() : s};
}

bool QueryScreen::checkDateRange(RangeComparison comparison, const QString& text,
                                 const QString& title, PromptIcon icon, QWidget* focus) {
    // Returns true when the range is not inverted; otherwise it shows the message, optionally
    // moves focus, and returns false.
    if (!isInverted(dateRange(), comparison)) {
        return true;
    }
    message(text, title, icon);
    if (focus) {
        focus->setFocus();
    }
    return false;
}

void QueryScreen::setupRecordButtons(QAbstractButton* prior, QAbstractButton* next,
                                     ResultGrid* grid) {
    // A new result starts with both buttons usable again.
    connect(grid->resultModel(), &QAbstractItemModel::modelReset, this, [prior, next] {
        prior->setEnabled(true);
        next->setEnabled(true);
    });
    connect(prior, &QAbstractButton::clicked, this, [prior, next, grid] {
        ResultSet* rs = grid->resultModel()->result();
        // At the beginning, or with no result, the button disables itself instead of moving.
        if (!rs || rs->bof()) {
            prior->setEnabled(false);
            return;
        }
        rs->prior();
        // The grid is told to follow the result's moved cursor.
        grid->followCursor();
        next->setEnabled(true);
    });
    connect(next, &QAbstractButton::clicked, this, [prior, next, grid] {
        ResultSet* rs = grid->resultModel()->result();
        if (!rs || rs->eof()) {
            next->setEnabled(false);
            return;
        }
        rs->next();
        grid->followCursor();
        prior->setEnabled(true);
    });
}

// Enter in the box clicks the button, with the same signals a mouse click sends.
void QueryScreen::runOnEnter(QWidget* box, QAbstractButton* button) {
    onEnter(box, [button] { button->click(); });
}

void QueryScreen::onEnter(QWidget* box, std::function<void()> handler) {
    // One handler per widget: a second registration replaces the first.
    enterHandlers_.insert(box, std::move(handler));
    box->installEventFilter(this);
}

void QueryScreen::bindFilterMode(QRadioButton* mode, QWidget* box) {
    // Pairs are kept both ways: focusing the box checks its mode, and focusing the mode checks it
    // and moves focus to the box.
    modeOfBox_.insert(box, mode);
    boxOfMode_.insert(mode, box);
    box->installEventFilter(this);
    mode->installEventFilter(this);
}

void QueryScreen::colourOnFocus(QWidget* w, const QColor& normal) {
    focusColours_.insert(w, normal);
    // Painted in its normal colour now; eventFilter switches to lime on focus and back when focus
    // leaves.
    paintBase(w, normal);
    w->installEventFilter(this);
}

bool QueryScreen::selectByCode(QComboBox* list, QLineEdit* codeBox, const QString& notFound) {
    // A blank code sends focus to the list without changing its selection.
    if (codeBox->text().trimmed().isEmpty()) {
        list->setFocus();
        return false;
    }
    const int item = findItemByCode(list, codeBox->text());
    if (item < 0) {
        message(notFound, QStringLiteral("系统操作提示："));
        codeBox->setFocus();
        return false;
    }
    list->setCurrentIndex(item);
    list->setFocus();
    return true;
}

void QueryScreen::fillCombo(QComboBox* combo, const QStringList& items) {
    // The previous text is reselected if it is still among the new items; otherwise the first item
    // added stays current.
    const QString current = combo->currentText();
    combo->clear();
    combo->addItems(items);
    const int again = combo->findText(current);
    if (again >= 0) {
        combo->setCurrentIndex(again);
    }
}

PromptAnswer QueryScreen::message(const QString& text, const QString& title, PromptIcon icon,
                                  PromptButtons buttons) {
    return prompter().messageBox(this, text, title, icon, buttons);
}

void QueryScreen::simpleMessage(const QString& text) {
    prompter().simpleMessage(this, text);
}

std::optional<QString> QueryScreen::inputBox(const QString& title, const QString& label,
                                             const QString& text) {
    return prompter().inputBox(this, title, label, text);
}

void QueryScreen::preview(PreviewSession& session) {
    prompter().preview(this, session);
}

// Returns false when work threw; a cancelled database call gets a plain message, and any other
// failure an error box.
bool QueryScreen::guarded(const std::function<void()>& work, bool waitCursor) {
    WaitCursor wait(waitCursor);
    bool ok = true;
    try {
        // The long-work window exists only while work runs, and the wait cursor is restored before
        // any prompt appears.
        const LongWorkWindow followed(this, windowTitle());
        work();
    } catch (const DbError& e) {
        ok = false;
        wait.restore();
        if (e.fault() == DbFault::Cancelled) {
            prompter().simpleMessage(this, e.message());
        } else {
            prompter().errorBox(this, e.message());
        }
    } catch (const std::exception& e) {
        ok = false;
        wait.restore();
        prompter().errorBox(this, QString::fromUtf8(e.what()));
    }
    return ok;
}

void QueryScreen::FormActivate() {
    // Screens without a status bar, or with fewer than two panels, skip this.
    if (statusPanels_.size() < 2) {
        return;
    }
    const QString name = Session::current().operatorName;
    switch (operatorStyle_) {
        case OperatorPanel::Prefixed:
            statusPanels_[1]->setText(QStringLiteral("操作员:") + name);
            break;
        case OperatorPanel::NameOnly:
            statusPanels_[1]->setText(name);
            break;
        case OperatorPanel::Operation:
            statusPanels_[1]->setText(QStringLiteral("操作") + name);
            break;
        case OperatorPanel::Empty:
            statusPanels_[1]->clear();
            break;
    }
}

void QueryScreen::activatedAgain() {
    // The flag makes applyDateDefault leave the dates alone during this activation.
    activatingAgain_ = true;
    // guarded catches any throw from FormActivate, so the flag is always reset afterwards.
    guarded([this] { FormActivate(); });
    activatingAgain_ = false;
}

void QueryScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Setup runs on the first show only; later shows do nothing more.
    if (!shownOnce_) {
        shownOnce_ = true;
        settleOnFirstShow();
        guarded([this] {
            // FormShow runs before FormActivate inside one guarded call, so a throw in FormShow
            // skips FormActivate.
            FormShow();
            FormActivate();
        });
    }
}

void QueryScreen::hideEvent(QHideEvent* event) {
    // Geometry is saved only once a first show has settled the screen, so an unsettled size is
    // never stored.
    if (shownOnce_) {
        screenSettings().setValue(geometryKey(objectName()), saveGeometry());
    }
    QDialog::hideEvent(event);
}

void QueryScreen::settleOnFirstShow() {
    // A typed filter is a name, a code or part of one: what is pasted beyond that is cut at
    // the box, before the database ever sees it.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // Only boxes still at the default maximum length, compared with a fresh QLineEdit's, are
        // capped; limits set by the form stay.
        if (box->maxLength() == QLineEdit().maxLength()) {
            box->setMaxLength(kFilterTextLength);
        }
    }
    // Forms are laid out at the size they need; from there the clerk may make them larger.
    if (layout()) {
        // The default constraint lets the dialog grow beyond the layout's preferred size while the
        // minimum below still holds.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        giveGridsTheRoom(layout());
    }
    setMinimumSize(layout() ? layout()->minimumSize() : QSize());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    // The remembered geometry is applied after the minimum size is set.
    const QByteArray remembered = screenSettings().value(geometryKey(objectName())).toByteArray();
    if (!remembered.isEmpty()) {
        restoreGeometry(remembered);
    }
    // Grids are hooked up before the quick-period button is placed.
    followGrids();
    offerQuickPeriods();
}

void QueryScreen::followGrids() {
    const QList<ResultGrid*> grids = findChildren<ResultGrid*>();
    if (grids.isEmpty()) {
        return;
    }
    // With a status bar the summary becomes its leftmost permanent widget; without one it needs a
    // box layout at the top, and otherwise no summary label exists.
    if (status_) {
        gridSummary_ = new QLabel(status_);
        gridSummary_->setMinimumWidth(160);
        status_->insertPermanentWidget(0, gridSummary_);
    } else if (auto* page = qobject_cast<QBoxLayout*>(layout())) {
        // A screen without a status bar still tells its rows, on a line under everything.
        gridSummary_ = new QLabel(this);
        gridSummary_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A long summary is cut at the window's edge (whole in its tool tip) rather than
        // widening the window under the clerk's mouse.
        gridSummary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        page->addWidget(gridSummary_);
    }
    if (gridSummary_) {
        gridSummary_->setObjectName(QStringLiteral("gridSummary"));
    }
    // The grid the clerk last worked in tells its rows and sums; until then the largest, the
    // screen's main list.
    summarisedGrid_ = *std::max_element(grids.begin(), grids.end(), [](auto* a, auto* b) {
        return a->minimumWidth() * a->minimumHeight() < b->minimumWidth() * b->minimumHeight();
    });
    for (ResultGrid* grid : grids) {
        connect(grid, &ResultGrid::summaryChanged, this, [this, grid](const QString& text) {
            // Summaries from the other grids are ignored until focus moves to one of them.
            if (gridSummary_ && grid == summarisedGrid_) {
                gridSummary_->setText(text);
                gridSummary_->setToolTip(text);
            }
        });
        grid->installEventFilter(this);
        // Each grid exports through exportGrid with this screen's title and print filters.
        grid->setExportHandler([this, grid] { exportGrid(this, grid); });
    }
}

void QueryScreen::offerQuickPeriods() {
    if (!start_) {
        return;
    }
    auto* choices = new QToolButton(this);
    choices->setObjectName(QStringLiteral("quickPeriods"));
    choices->setText(QStringLiteral("常用期间"));
    choices->setToolTip(QStringLiteral("今天、昨天、本周、本月、上月、本季度、本年、上年"));
    choices->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(choices);
    // The list offered depends on whether the screen has an end picker.
    for (QuickPeriod period : quickPeriods(end_ == nullptr)) {
        menu->addAction(quickPeriodName(period), this,
                        [this, period] { applyQuickPeriod(period); });
    }
    choices->setMenu(menu);
    // The button goes right after the last date picker.
    DatePicker* last = end_ ? end_ : start_;
    if (!insertAfter(last, choices)) {
        choices->hide();  // a form that places its dates in no row: the pickers' menus remain
    }
    for (DatePicker* picker : {start_, end_}) {
        if (picker) {
            picker->setContextMenuPolicy(Qt::CustomContextMenu);
            // Right-clicking either picker opens the same menu at the click.
            connect(picker, &QWidget::customContextMenuRequested, menu,
                    [menu, picker](const QPoint& at) { menu->exec(picker->mapToGlobal(at)); });
        }
    }
}

void QueryScreen::onFocusIn(QWidget* box, std::function<void()> handler) {
    focusHandlers_.insert(box, std::move(handler));
    box->installEventFilter(this);
}

bool QueryScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto handler = enterHandlers_.constFind(w);
        if (handler != enterHandlers_.constEnd() &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const auto run = handler.value();  // the handler may replace the table
            run();
            return true;
        }
    } else if (w && event->type() == QEvent::FocusIn) {
        // Focusing a grid makes it the summarised grid and shows its current summary at once.
        if (auto* grid = qobject_cast<ResultGrid*>(w); grid && gridSummary_) {
            summarisedGrid_ = grid;
            gridSummary_->setText(grid->summaryText());
        }
        if (const auto handler = focusHandlers_.constFind(w);
            handler != focusHandlers_.constEnd()) {
            const auto run = handler.value();
            run();
        }
        if (focusColours_.contains(w)) {
            paintBase(w, kLime);
        }
        // value() gives nullptr for a box with no mode, so nothing is checked then.
        if (QRadioButton* mode = modeOfBox_.value(w)) {
            mode->setChecked(true);
        }
        if (auto* mode = qobject_cast<QRadioButton*>(w); mode && boxOfMode_.contains(mode)) {
            mode->setChecked(true);
            // Focusing a bound mode passes focus to its box, whose focus-in then checks the same
            // mode again.
            boxOfMode_.value(mode)->setFocus();
        }
    } else if (w && event->type() == QEvent::FocusOut && focusColours_.contains(w)) {
        // Leaving restores the colour given at registration.
        paintBase(w, focusColours_.value(w));
    }
    // Only a handled Enter is consumed; every other event goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

}  // namespace orbista
