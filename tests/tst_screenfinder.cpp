// The main window's screen finder: Ctrl+F or the banner's field, part of a caption or its
// pinyin initials, Enter opens the first match; every registered screen can be found and
// opened, those that no main-window command opens included.
#include "app/Sdimain.h"
#include "app/screenfinder.h"
#include "app/screens.h"
#include "common/pinyininitials.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"
#include "screenkit/screenregistry.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace orbista;

namespace {

// A screen of the pharmacy that no main-window command opens, standing in while it is not
// built yet.
const QString kNoCommand = QStringLiteral("Tfrm_pchaxun");

}  // namespace

// Checks the main window's screen finder against the screen registry, on one database with the
// whole schema opened for the run. initTestCase registers every screen, adds a bare dialog under
// kNoCommand when that class is absent, then rewraps each factory so that creating a screen
// appends its class name to opened_. Each test builds a fresh main window whose screen runner does
// nothing, so opening a screen only records its name and never blocks in a dialog. The tests go
// from plain matching over finderEntries, through keys typed into the banner's field and list, to
// a comparison of the registry with the README's table.
class TestScreenFinder : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entriesAreTheRegisteredScreens();
    void matching_data();
    void matching();
    void ctrlFAndEnterOpenTheFirstMatch();
    void escapeEmptiesTheField();
    void finderOpensEveryRegisteredScreen();
    void readmeTableNamesEveryScreen();

  private:
    QString firstMatch(const QString& typed) const;
    QLineEdit* field() const { return main_->findChild<QLineEdit*>(QStringLiteral("finderField")); }
    QListWidget* list() const {
        return main_->findChild<QListWidget*>(QStringLiteral("finderList"));
    }
    QStringList listed() const;

    QTemporaryDir dir_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    std::unique_ptr<Tfrm_query_main> main_;
    QStringList opened_;
};

void TestScreenFinder::initTestCase() {
    // The real screens open on the shared connection: a database with the whole schema.
    const QString file = test::freshDatabase(dir_)->sqliteFile();
    test::openDatabase(Database::shared(), file);
    Session::current().operatorName = QStringLiteral("张会计");
    registerAllScreens();
    // The placeholder dialog is registered only when registerAllScreens has not already registered
    // that class, so a real screen of that name takes its place.
    if (!findScreen(kNoCommand)) {
        registerScreen({kNoCommand,
                        [](QWidget* owner) { return new QDialog(owner); },
                        kNoCommand,
                        {},
                        QStringLiteral("药品盘存查询")});
    }
    // Every factory also notes which screen it made.
    for (ScreenRecord record : registeredScreens()) {
        // The original factory is copied out before record.factory is overwritten, so the wrapper
        // calls the real factory and not itself.
        const ScreenFactory real = record.factory;
        const QString cls = record.className;
        // The wrapper captures this, so every screen created in any later test of this object
        // lands in opened_.
        record.factory = [this, real, cls](QWidget* owner) {
            opened_ << cls;
            return real(owner);
        };
        registerScreen(record);
    }
}

void TestScreenFinder::init() {
    prompts_ = std::make_unique<ScriptedPrompter>();
    // The wrapped factories outlive each test, so the record of opened screens must start empty
    // every time.
    opened_.clear();
    main_ = std::make_unique<Tfrm_query_main>(Database::shared());
    // A no-op runner lets a screen be created, and so recorded, without being shown or run
    // modally.
    main_->setScreenRunner([](QDialog*) {});
    main_->show();
    // Ctrl+F is sent to the main window, so it must be the active window for the shortcut to fire.
    QApplication::setActiveWindow(main_.get());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void TestScreenFinder::cleanup() {
    main_.reset();
    prompts_.reset();
}

QString TestScreenFinder::firstMatch(const QString& typed) const {
    // An empty QString stands for no match, which the "nothing" and "blank" rows expect.
    const QList<FinderEntry> found = matchingScreens(finderEntries(), typed);
    return found.isEmpty() ? QString() : found.first().className;
}

QStringList TestScreenFinder::listed() const {
    QStringList classes;
    for (int i = 0; i < list()->count(); ++i) {
        // Each list item keeps the class name under Qt::UserRole; its visible text is the caption
        // with the other name in brackets, as checked in ctrlFAndEnterOpenTheFirstMatch.
        classes << list()->item(i)->data(Qt::UserRole).toString();
    }
    return classes;
}

void TestScreenFinder::entriesAreTheRegisteredScreens() {
    QStringList registered;
    for (const ScreenRecord& r : registeredScreens()) {
        registered << r.className;
    }
    QStringList offered;
    for (const FinderEntry& e : finderEntries()) {
        offered << e.className;
        QVERIFY2(!e.caption.isEmpty(), qPrintable(e.className));
    }
    // The finder offers one entry per registered screen, in registration order, so the lists
    // compare equal element by element.
    QCOMPARE(offered, registered);
    QVERIFY(offered.contains(kNoCommand));

    const QList<FinderEntry> entries = finderEntries();
    const auto total = std::find_if(entries.begin(), entries.end(), [](const FinderEntry& e) {
        return e.className == u"Tfrmmz_query_cost_total";
    });
    QVERIFY(total != entries.end());
    QCOMPARE(total->caption, QStringLiteral("收入合计统计表"));
    // names holds the caption and then the main-window menu item's text; matching on either finds
    // the screen.
    QCOMPARE(total->names, QStringList({"收入合计统计表", "收入统计表"}));
}

void TestScreenFinder::matching_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    // Typed text matches a caption, a menu item, part of one, or their pinyin initials; case and
    // surrounding blanks are ignored, so "  SRTJB " finds what "srtjb" finds.
    QTest::newRow("menu item's initials") << "srtjb"
                                          << "Tfrmmz_query_cost_total";
    QTest::newRow("capitals and blanks") << "  SRTJB "
                                         << "Tfrmmz_query_cost_total";
    QTest::newRow("menu item") << "收入统计表"
                               << "Tfrmmz_query_cost_total";
    QTest::newRow("part of the caption") << "收入合计"
                                         << "Tfrmmz_query_cost_total";
    QTest::newRow("caption's initials") << "mztkcx"
                                        << "Tfrmmz_query_cost_tk";
    QTest::newRow("beginning of initials") << "mzgh"
                                           << "Tfrmmz_query_gh";
    QTest::newRow("no command opens it") << "yppc"
                                         << "Tfrm_pchaxun";
    QTest::newRow("nothing") << "qqqq"
                             << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void TestScreenFinder::matching() {
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QCOMPARE(firstMatch(typed), first);
}

void TestScreenFinder::ctrlFAndEnterOpenTheFirstMatch() {
    QTest::keyClick(main_.get(), Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F must move the keyboard focus into the finder field.
    QCOMPARE(QApplication::focusWidget(), field());
    QTest::keyClicks(field(), QStringLiteral("srtjb"));
    QVERIFY(list()->isVisible());
    QCOMPARE(listed().value(0), QStringLiteral("Tfrmmz_query_cost_total"));
    QCOMPARE(list()->item(0)->text(), QStringLiteral("收入合计统计表  （收入统计表）"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(opened_, QStringList({"Tfrmmz_query_cost_total"}));
    // After Enter opens a screen, the field is emptied and the list hidden, and no prompt was
    // shown.
    QVERIFY(field()->text().isEmpty());
    QVERIFY(!list()->isVisible());
    QCOMPARE(prompts_->texts(), QStringList());

    // Nothing matches: Enter opens nothing.
    opened_.clear();
    QTest::keyClicks(field(), QStringLiteral("qqqq"));
    // With no match the list stays hidden, and Enter then has nothing to open.
    QVERIFY(!list()->isVisible());
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(opened_, QStringList());
}

void TestScreenFinder::escapeEmptiesTheField() {
    main_->showFinder();
    QTest::keyClicks(field(), QStringLiteral("mz"));
    QVERIFY(list()->isVisible());
    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(field()->text().isEmpty());
    QVERIFY(!list()->isVisible());
    QCOMPARE(opened_, QStringList());
}

void TestScreenFinder::finderOpensEveryRegisteredScreen() {
    const QList<FinderEntry> entries = finderEntries();
    QVERIFY(!entries.isEmpty());
    for (const FinderEntry& e : entries) {
        opened_.clear();
        main_->showFinder();
        // Typing the caption's initials must list the screen, though not always first, since two
        // screens can share a caption.
        QTest::keyClicks(field(), pinyinInitials(e.caption));
        const int row = static_cast<int>(listed().indexOf(e.className));
        QVERIFY2(row >= 0, qPrintable(e.className + u' ' + pinyinInitials(e.caption)));
        if (row == 0) {
            QTest::keyClick(field(), Qt::Key_Return);
        } else {
            // Two windows share the caption: down into the list, to the one wanted.
            QTest::keyClick(field(), Qt::Key_Down);
            // Down moves the focus from the field into the list, where Enter opens the current
            // row.
            QCOMPARE(QApplication::focusWidget(), list());
            list()->setCurrentRow(row);
            QTest::keyClick(list(), Qt::Key_Return);
        }
        QCOMPARE(opened_, QStringList({e.className}));
        QVERIFY(!list()->isVisible());
    }
    QCOMPARE(prompts_->texts(), QStringList());  // every screen was created without an error
}

// The README's table of screens is how a newcomer finds a screen's files and test from what
// the clerk sees: every registered screen has its row, with its caption and unit, and the
// files and the test the row names exist.
void TestScreenFinder::readmeTableNamesEveryScreen() {
    QFile readme(test::sourceDir() + QStringLiteral("/README.md"));
    QVERIFY2(readme.open(QIODevice::ReadOnly), qPrintable(readme.fileName()));
    QHash<QString, QStringList> rows;  // class -> caption, class, unit, files, test
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        QStringList cells = line.split(u'|');
        // A table row such as "| cap | `cls` | `unit` | files | test |" splits into seven cells,
        // the first and last empty; any other line is skipped.
        if (cells.size() != 7) {
            continue;
        }
        // Dropping the empty outer cells leaves caption, class, unit, files and test at indexes 0
        // to 4.
        cells = cells.mid(1, 5);
        for (QString& cell : cells) {
            cell = cell.trimmed().remove(u'`');
        }
        // Rows are keyed by class; a later row for the same class replaces an earlier one.
        rows.insert(cells[1], cells);
    }
    QStringList missing;
    for (const ScreenRecord& r : registeredScreens()) {
        const QStringList row = rows.value(r.className);
        // A missing row, or one whose caption or unit differs, is collected as a ready-made row in
        // the README's format, so every gap is reported in one run.
        if (row.isEmpty() || row[0] != r.caption || row[2] != r.queryUnit) {
            missing
                << QStringLiteral("| %1 | `%2` | `%3` |").arg(r.caption, r.className, r.queryUnit);
            continue;
        }
        // A screen whose window is one of a family names the family's files and its own.
        for (const QString& pattern : row[3].split(QStringLiteral(", "))) {
            // A pattern may hold wildcards in its file name, for example "outpatient/costtotal.*";
            // it is matched as a name filter inside its directory.
            const QFileInfo files(test::sourceDir() + u'/' + pattern);
            const QStringList matched = files.dir().entryList({files.fileName()}, QDir::Files);
            QVERIFY2(!matched.isEmpty(), qPrintable(pattern));
        }
        // The test cell names a file under tests/ without its ".cpp" extension.
        QVERIFY2(QFile::exists(test::sourceDir() + QStringLiteral("/tests/") + row[4] +
                               QStringLiteral(".cpp")),
                 qPrintable(row[4]));
    }
    for (const QString& row : missing) {
        qWarning().noquote() << "no README row:" << row;  // the message would be cut short
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

QTEST_MAIN(TestScreenFinder)
#include "tst_screenfinder.moc"
