#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QWidget;

namespace orbista {

// One screen the finder offers: a registered screen and the names it can be found by.
struct FinderEntry {
    QString className;
    QString caption;    // the window's caption, as listed
    QStringList names;  // the caption, then the captions of the main-window commands opening it
};

// Every registered screen, in the order registered. A screen's caption is its own, or else
// its main-window command's, or else its class name; screens no command opens are included.
QList<FinderEntry> finderEntries();

// The entries one of whose names contains `typed`, or whose pinyin initials do (收入统计表
// is found by "srtjb"); case and surrounding blanks do not matter. A name equal to the text
// comes first, then names beginning with it, then the rest, each in the order given.
QList<FinderEntry> matchingScreens(const QList<FinderEntry>& entries, const QString& typed);

// The main window's finder: a field and the list of matches it drops down over `host`.
// Enter in the field opens the first match; Enter or a double click in the list opens the
// chosen one; Down moves from the field into the list; Esc empties the field.
class ScreenFinder : public QObject {
    Q_OBJECT
  public:
    ScreenFinder(QLineEdit* field, QWidget* host);
    // Ctrl+F: the field takes the focus with its text selected, and lists what it holds.
    void activate();
    QListWidget* list() const { return list_; }

  Q_SIGNALS:
    void openRequested(const QString& className);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void placeList();
    void open(const QString& className);

    QLineEdit* field_;
    QWidget* host_;
    QListWidget* list_;
};

}  // namespace orbista
