// No screen keeps a statement open between presses: whatever a screen reads on opening and on
// each of its buttons is read to its end while the clerk looks at it, so another workstation
// can write (a password change, a refill of mz_total) right after, without waiting for a lock.
#include "app/screens.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"
#include "demodata/demogenerator.h"
#include "screenkit/screenregistry.h"
#include "tests/testsupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orbista;

namespace {

// A second workstation on the same file that will not wait for a lock.
class OtherWorkstation {
  public:
    explicit OtherWorkstation(const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    ~OtherWorkstation() { QSqlDatabase::removeDatabase(kName); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // An empty text when the write went through at once.
    QString write() {
        QSqlQuery q(QSqlDatabase::database(kName));
        if (!q.exec(QStringLiteral("update data_oper set pass=pass where code='1001'"))) {
            return q.lastError().text();
        }
        return {};
    }

  private:
    static inline const QString kName = QStringLiteral("other-workstation");
};

// The buttons that read: everything but leaving the screen and opening a menu.
bool reads(const QAbstractButton* b) {
    static const QRegularExpression leaving(QStringLiteral("^(退出|关闭|返回)"));
    const auto* menuButton = qobject_cast<const QToolButton*>(b);
    return b->isVisible() && b->isEnabled() && !b->text().isEmpty() &&
           !leaving.match(b->text()).hasMatch() && !(menuButton && menuButton->menu());
}

}  // namespace

class TestOpenStatements : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyScreenLetsOthersWrite_data();
    void everyScreenLetsOthersWrite();

  private:
    QTemporaryDir dir_;
    QString file_;
};

// Twenty days of the demo hospital up to today: the screens' default periods (today, yesterday
// to today) find thousands of rows, more than a first screenful.
void TestOpenStatements::initTestCase() {
    registerAllScreens();
    demo::DemoOptions options;
    options.directory = dir_.path();
    options.days = 20;
    options.end = QDate::currentDate();
    file_ = demo::generateDemo(options).databasePath;
    test::openDatabase(Database::shared(), file_);
    Session& s = Session::current();
    s.operatorCode = QStringLiteral("1001");
    s.operatorName = QStringLiteral("周敏");
    s.operatorGrade = QStringLiteral("财务科查询");
    s.loginDepartmentCode = QStringLiteral("01");
}

void TestOpenStatements::cleanupTestCase() {
    Database::shared().close();
}

void TestOpenStatements::everyScreenLetsOthersWrite_data() {
    QTest::addColumn<QString>("screen");
    for (const ScreenRecord& record : registeredScreens()) {
        QTest::newRow(qPrintable(record.className)) << record.className;
    }
}

void TestOpenStatements::everyScreenLetsOthersWrite() {
    QFETCH(QString, screen);
    ScriptedPrompter prompts;  // every question answered with its harmless default
    Database& db = Database::shared();
    OtherWorkstation other(file_);
    std::unique_ptr<QDialog> dialog(findScreen(screen)->factory(nullptr));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const auto othersCanWrite = [&](const QString& after) {
        QTRY_VERIFY2_WITH_TIMEOUT(!db.hasPendingFetch(), qPrintable(after), 20000);
        const QString refused = other.write();
        QVERIFY2(refused.isEmpty(), qPrintable(after + QStringLiteral(": ") + refused));
    };
    othersCanWrite(QStringLiteral("opening"));
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!reads(button)) {
            continue;
        }
        button->click();
        othersCanWrite(button->objectName());
        if (!dialog->isVisible()) {
            break;  // a button that closed the screen
        }
    }
}

QTEST_MAIN(TestOpenStatements)
#include "tst_openstatements.moc"
