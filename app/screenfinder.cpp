/*
 * Builds a searchable list of registered screens, naming each by its own caption plus the captions
 * of commands that open it. It ranks these against typed text, comparing each name lowercased and
 * as pinyin initials, and drives the drop-down under the finder field. ScreenFinder rebuilds and
 * re-ranks the entries on every text change through refresh, then places the list over the host.
 * Enter, Down, Esc and list activation are routed to open. open emits openRequested with the class
 * name stored in each item's UserRole data.
 */
#include "app/screenfinder.h"

#include "app/commandtable.h"
#include "common/pinyininitials.h"
#include "screenkit/screenregistry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace orbista {

namespace {

constexpr int kVisibleRows = 12;

// 0: a name equals the text, 1: begins with it, 2: contains it, 3: no match.
int rankOf(const QStringList& names, const QString& typed) {
    // Every name is tried in both forms. An exact hit returns 0 at once; otherwise the best rank
    // seen is kept. For example, typed "inc" against "income" gives 1, and "com" gives 2.
    int best = 3;
    for (const QString& name : names) {
        for (const QString& form : {name.toLower(), pinyinInitials(name)}) {
            if (form == typed) {
                return 0;
            }
            if (form.startsWith(typed)) {
                best = std::min(best, 1);
            } else if (form.contains(typed)) {
                best = std::min(best, 2);
            }
        }
    }
    return best;
}

}  // namespace

QList<FinderEntry> finderEntries() {
    QList<FinderEntry> entries;
    for (const ScreenRecord& record : registeredScreens()) {
        // names starts with the screen's own caption when it has one. It then gains each distinct
        // non-empty caption from commands whose screenClass is this class.
        FinderEntry e{record.className, record.caption, {}};
        if (!record.caption.isEmpty()) {
            e.names << record.caption;
        }
        for (const ScreenCommand& cmd : screenCommands()) {
            if (cmd.screenClass != record.className) {
                continue;
            }
            for (const QString& name : {cmd.screenCaption, cmd.menuCaption, cmd.panelCaption}) {
                if (!name.isEmpty() && !e.names.contains(name)) {
                    e.names << name;
                }
            }
        }
        // The caption falls back to the first command caption, then to the class name. names is
        // never left empty, so every screen can at least be found by its class name.
        if (e.caption.isEmpty()) {
            e.caption = e.names.isEmpty() ? record.className : e.names.first();
        }
        if (e.names.isEmpty()) {
            e.names << record.className;
        }
        entries << e;
    }
    return entries;
}

QList<FinderEntry> matchingScreens(const QList<FinderEntry>& entries, const QString& typed) {
    // Blank or whitespace-only text matches nothing, which makes refresh empty and hide the list.
    const QString wanted = typed.trimmed().toLower();
    if (wanted.isEmpty()) {
        return {};
    }
    QList<std::pair<int, FinderEntry>> ranked;
    for (const FinderEntry& e : entries) {
        const int rank = rankOf(e.names, wanted);
        if (rank < 3) {
            ranked.append({rank, e});
        }
    }
    // The stable sort keeps registration order within each rank.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<FinderEntry> found;
    for (const auto& [rank, e] : ranked) {
        found << e;
    }
    return found;
}

ScreenFinder::ScreenFinder(QLineEdit* field, QWidget* host)
    : QObject(host), field_(field), host_(host), list_(new QListWidget(host)) {
    list_->setObjectName(QStringLiteral("finderList"));
    list_->hide();
    field_->setClearButtonEnabled(true);
    field_->setPlaceholderText(QStringLiteral("查找窗口 (Ctrl+F)：名称或拼音首字母"));
    field_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { open(item->data(Qt::UserRole).toString()); });
}

void ScreenFinder::activate() {
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    refresh();
}

void ScreenFinder::refresh() {
    list_->clear();
    for (const FinderEntry& e : matchingScreens(finderEntries(), field_->text())) {
        QString text = e.caption;
        // Any further names follow the caption in full-width parentheses, joined by full-width
        // commas.
        const QStringList others = e.names.mid(1);
        if (!others.isEmpty() && e.names.first() == e.caption) {
            text += QStringLiteral("  （") + others.join(QStringLiteral("，")) + u'）';
        }
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, e.className);
        item->setToolTip(e.className);
    }
    if (list_->count() == 0) {
        list_->hide();
        return;
    }
    list_->setCurrentRow(0);
    placeList();
    list_->show();
    list_->raise();
}

void ScreenFinder::placeList() {
    // The list sits just under the field in host coordinates, at least 420 px wide. It is shifted
    // left so its right edge stays inside the host, and it shows at most 12 rows plus 6 px.
    const QPoint below = field_->mapTo(host_, QPoint(0, field_->height()));
    const int rows = std::min(list_->count(), kVisibleRows);
    const int width = std::max(field_->width(), 420);
    const int x = std::min(below.x(), std::max(0, host_->width() - width));
    list_->setGeometry(x, below.y(), width, rows * list_->sizeHintForRow(0) + 6);
}

void ScreenFinder::open(const QString& className) {
    // An empty class name opens nothing and leaves the list and field as they are.
    if (className.isEmpty()) {
        return;
    }
    list_->hide();
    field_->clear();
    emit openRequested(className);
}

bool ScreenFinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    // Esc in either the field or the list hides the list and clears the field. Clearing fires
    // textChanged, so refresh runs again on empty text.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        list_->hide();
        field_->clear();
        return true;
    }
    // Enter in the field opens row 0, the best match, whatever row is current. The key is consumed
    // even when nothing matches.
    if (watched == field_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (list_->count() > 0) {
            open(list_->item(0)->data(Qt::UserRole).toString());
        }
        return true;
    }
    if (watched == field_ && key == Qt::Key_Down && list_->isVisible()) {
        list_->setFocus();
        // Down lands on the second row, since Enter in the field already opens row 0. With a
        // single match it stays on row 0.
        list_->setCurrentRow(std::min(1, list_->count() - 1));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbista
