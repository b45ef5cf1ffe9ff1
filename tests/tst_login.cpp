/*
 * Drives the operator login window against a fresh database of five operators, with every prompt
 * recorded by a ScriptedPrompter instead of being shown. init() clears the shared Session and
 * PasswordGuard, fills data_oper, shows the window and counts admissions through the admitted
 * hook. Each test types into the line edits by object name, then presses Return, clicks a button
 * or calls a handler directly. It then checks the admission count, the Session fields, the
 * recorded prompts and what is left in the boxes. Session and PasswordGuard persist across tests,
 * which is why each init() resets them first.
 */
#include "app/Unitmz_xyf_onland.h"
#include "app/operatorlogin.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orbista;

class TestLogin : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();
    void admitsFinanceGrades_data();
    void admitsFinanceGrades();
    void codeLookupOnEnterShowsNameAndMovesOn();
    void unknownCodeOnEnterKeepsText();
    void unknownCodeOnLoginEmptiesCode();
    void wrongPasswordEmptiesPassword();
    void repeatedWrongPasswordsSlowDown();
    void refusedGradeEmptiesEverything();
    void quotesAndPercentAreValues_data();
    void quotesAndPercentAreValues();
    void hospitalNameFromFirstRow();
    void missingDataLinkIsReportedAndRetried();
    void exitAsksAndCancelChangesNothing();

  private:
    void addOperator(const QString& code, const QString& name, const QString& pass,
                     const QString& grade);
    void type(const char* edit, const QString& text);

    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    std::unique_ptr<Tfrmmz_xyf_onland> login_;
    // Incremented by the admitted hook. Most tests expect 0 or 1; the slow-down test reaches 2.
    int admitted_ = 0;
};

void TestLogin::init() {
    // Session and PasswordGuard outlive a single test. Clearing them stops one test's session
    // fields, wrong-password counts and fake clock from reaching the next.
    Session::current().clear();
    PasswordGuard::shared().clear();
    PasswordGuard::shared().setClock({});
    db_ = test::freshDatabase(dir_);
    prompts_ = std::make_unique<ScriptedPrompter>();
    // The grades are written with blanks around some of them: trailing blanks (1002), blanks on
    // both sides (3001), and a bare prefix of the administrator grade (2002). They feed the rows
    // of admitsFinanceGrades.
    addOperator("1001", "张会计", "pw", "财务科查询");
    addOperator("1002", "李管理", "admin", "系统管理员   ");
    addOperator("2001", "王收费", "cash", "收费员");
    addOperator("2002", "赵半", "x", "系统管理");
    addOperator("3001", "钱空", "", " 财务科查询 ");
    admitted_ = 0;
    login_ = std::make_unique<Tfrmmz_xyf_onland>(*db_);
    login_->setAdmittedHook([this] { ++admitted_; });
    // The window is shown, exposed and activated so key clicks and focus changes reach it as they
    // would reach a user.
    login_->show();
    QVERIFY(QTest::qWaitForWindowExposed(login_.get()));
    login_->activateWindow();
}

void TestLogin::cleanup() {
    // Objects are released in reverse order of creation, because the window holds a reference to
    // *db_.
    login_.reset();
    prompts_.reset();
    db_.reset();
}

void TestLogin::addOperator(const QString& code, const QString& name, const QString& pass,
                            const QString& grade) {
    db_->append(QStringLiteral("data_oper"), {"code", "name", "pass", "grade"},
                {code, name, pass, grade});
}

void TestLogin::type(const char* edit, const QString& text) {
    auto* e = login_->findChild<QLineEdit*>(QString::fromLatin1(edit));
    QVERIFY(e);
    e->setText(text);
}

void TestLogin::admitsFinanceGrades_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<bool>("admitted");
    QTest::addColumn<QString>("grade");
    QTest::newRow("finance") << "1001"
                             << "pw" << true << "财务科查询";
    // The grade stored in Session is expected trimmed, so "系统管理员   " becomes "系统管理员".
    QTest::newRow("admin with trailing blanks") << "1002"
                                                << "admin" << true << "系统管理员";
    QTest::newRow("blanks around, empty password") << "3001"
                                                   << "" << true << "财务科查询";
    QTest::newRow("cashier refused") << "2001"
                                     << "cash" << false << "收费员";
    // "系统管理" is refused although the administrator grade begins with it, so the grade must match
    // whole after trimming.
    QTest::newRow("prefix of admin refused") << "2002"
                                             << "x" << false << "系统管理";
}

void TestLogin::admitsFinanceGrades() {
    QFETCH(QString, code);
    QFETCH(QString, pass);
    QFETCH(bool, admitted);
    QFETCH(QString, grade);
    // The stale value proves that a login clears pharmacyCode whether it admits or refuses.
    Session::current().pharmacyCode = QStringLiteral("stale");
    type("Editcode", code);
    type("editpass", pass);
    QTest::keyClick(login_->findChild<QLineEdit*>(QStringLiteral("editpass")), Qt::Key_Return);
    QCOMPARE(admitted_, admitted ? 1 : 0);
    QCOMPARE(Session::current().operatorGrade, grade);
    QCOMPARE(Session::current().operatorCode, code);
    QVERIFY(Session::current().pharmacyCode.isEmpty());
    // An admitted operator's window is hidden; a refused one stays open.
    QCOMPARE(login_->isVisible(), !admitted);
    if (admitted) {
        QVERIFY(prompts_->records().isEmpty());
        QCOMPARE(Session::current().loginDepartmentCode, QStringLiteral("01"));
    } else {
        // The expected text keeps its \r characters as line breaks.
        QCOMPARE(prompts_->last().text, QStringLiteral("非财务科人员不能进行\r\r  请重新登陆！"));
        QCOMPARE(prompts_->last().title, QStringLiteral("系统操作提示：\r"));
        QVERIFY(Session::current().loginDepartmentCode.isEmpty());
    }
}

// Three wrong passwords for a code cost nothing; after that each try must wait after the last
// wrong one, longer every time, and a try made too soon is not even checked (the right
// password included). Other codes are not held up; the right password clears the count.
void TestLogin::repeatedWrongPasswordsSlowDown() {
    // The clock is in milliseconds. After three free wrong tries, the fourth try is refused with a
    // 2 s wait even though its password is right. That refused try is not counted, so a wrong try
    // 2 s later is checked and sets a 4 s wait. The wrong try 4 s after that sets 8 s, so 3 s
    // later 5 s remain. Another 5 s later the right password is accepted.
    qint64 now = 1'000'000;
    PasswordGuard::shared().setClock([&now] { return now; });
    const auto tryPassword = [this](const QString& code, const QString& pass) {
        prompts_->clear();
        type("Editcode", code);
        type("editpass", pass);
        // The slot is called directly instead of through a button click.
        login_->SpeedButtonsureClick();
        // Returns a null string when no prompt was shown, which here means the operator was
        // admitted.
        return prompts_->records().isEmpty() ? QString() : prompts_->last().text;
    };
    const QString wrong = QStringLiteral("没有符合条件的密码！");
    for (int i = 0; i < PasswordGuard::kFreeTries; ++i) {
        QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("guess")), wrong);
    }
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("pw")),
             QStringLiteral("密码错误次数过多，请 2 秒后再试。"));
    QCOMPARE(prompts_->last().icon, PromptIcon::Warning);
    QCOMPARE(admitted_, 0);
    // Code 1002 is admitted while 1001 is still held back, so the waits are kept per code.
    QCOMPARE(tryPassword(QStringLiteral("1002"), QStringLiteral("admin")),
             QString());  // others go on
    QCOMPARE(admitted_, 1);

    now += 2000;
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("guess")), wrong);
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("guess")),
             QStringLiteral("密码错误次数过多，请 4 秒后再试。"));
    now += 4000;
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("guess")), wrong);
    now += 3000;
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("pw")),
             QStringLiteral("密码错误次数过多，请 5 秒后再试。"));
    now += 5000;
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("pw")), QString());
    QCOMPARE(admitted_, 2);
    // Admitted, the count starts again.
    QCOMPARE(PasswordGuard::shared().secondsToWait(QStringLiteral("1001")), 0);
    QCOMPARE(tryPassword(QStringLiteral("1001"), QStringLiteral("guess")), wrong);
}

void TestLogin::codeLookupOnEnterShowsNameAndMovesOn() {
    auto* code = login_->findChild<QLineEdit*>(QStringLiteral("Editcode"));
    code->setFocus();
    code->setText(QStringLiteral("1001"));
    // Pressing Return in the code box only looks the code up. It fills in the name and reads the
    // stored password into Session, but does not admit.
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(login_->findChild<QLineEdit*>(QStringLiteral("Editname"))->text(),
             QStringLiteral("张会计"));
    QCOMPARE(Session::current().operatorPassword, QStringLiteral("pw"));
    QVERIFY(prompts_->records().isEmpty());
    QCOMPARE(admitted_, 0);
}

void TestLogin::unknownCodeOnEnterKeepsText() {
    auto* code = login_->findChild<QLineEdit*>(QStringLiteral("Editcode"));
    code->setText(QStringLiteral("9999"));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(prompts_->last().text, QStringLiteral("没有符合条件的工号！"));
    QCOMPARE(prompts_->last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(prompts_->last().icon, PromptIcon::Question);
    // After an unknown code on Enter the typed text stays so the operator can correct it.
    QCOMPARE(code->text(), QStringLiteral("9999"));
    // an empty box finds nothing either
    code->clear();
    // An empty code box also fails the lookup and shows a second prompt, which makes two records
    // in all.
    QVERIFY(!login_->EditcodeLookup());
    QCOMPARE(prompts_->records().size(), 2);
}

void TestLogin::unknownCodeOnLoginEmptiesCode() {
    type("Editcode", "9999");
    type("editpass", "pw");
    // The real button is clicked here. An unknown code at login empties the code box, unlike the
    // Enter lookup.
    login_->findChild<QPushButton*>(QStringLiteral("SpeedButtonsure"))->click();
    QCOMPARE(prompts_->last().text, QStringLiteral("没有符合条件的工号！"));
    QVERIFY(login_->findChild<QLineEdit*>(QStringLiteral("Editcode"))->text().isEmpty());
    QCOMPARE(admitted_, 0);
}

void TestLogin::wrongPasswordEmptiesPassword() {
    type("Editcode", "1001");
    // "PW" is refused for a stored "pw", so passwords are compared case-sensitively.
    type("editpass", "PW");
    login_->SpeedButtonsureClick();
    QCOMPARE(prompts_->last().text, QStringLiteral("没有符合条件的密码！"));
    QVERIFY(login_->findChild<QLineEdit*>(QStringLiteral("editpass"))->text().isEmpty());
    // Only the password box is emptied; the code and the looked-up name stay.
    QCOMPARE(login_->findChild<QLineEdit*>(QStringLiteral("Editcode"))->text(),
             QStringLiteral("1001"));
    QCOMPARE(login_->findChild<QLineEdit*>(QStringLiteral("Editname"))->text(),
             QStringLiteral("张会计"));
    QCOMPARE(admitted_, 0);
}

void TestLogin::refusedGradeEmptiesEverything() {
    type("Editcode", "2001");
    type("editpass", "cash");
    login_->SpeedButtonsureClick();
    for (const char* name : {"Editcode", "Editname", "editpass"}) {
        QVERIFY2(login_->findChild<QLineEdit*>(QString::fromLatin1(name))->text().isEmpty(), name);
    }
    // what was read stays until the next login
    QCOMPARE(Session::current().operatorName, QStringLiteral("王收费"));
}

void TestLogin::quotesAndPercentAreValues_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<bool>("admitted");
    // Quotes and percent signs must be matched as plain characters. A password shaped like an
    // injection only admits the operator whose stored password is exactly that text.
    QTest::newRow("exact quotes") << "a'1"
                                  << "p' or '1'='1" << true;
    QTest::newRow("injection in password fails") << "a'1"
                                                 << "' or '1'='1" << false;
    // "%" as a code matches no operator, so it is not treated as a pattern.
    QTest::newRow("percent code matches nothing") << "%"
                                                  << "p' or '1'='1" << false;
    QTest::newRow("percent password is literal") << "pct"
                                                 << "%" << true;
    // pct2's password is "secret", so a literal "%" must not admit it.
    QTest::newRow("percent does not match other passwords") << "pct2"
                                                            << "%" << false;
}

void TestLogin::quotesAndPercentAreValues() {
    QFETCH(QString, code);
    QFETCH(QString, pass);
    QFETCH(bool, admitted);
    addOperator("a'1", "单引号", "p' or '1'='1", "财务科查询");
    addOperator("pct", "百分号", "%", "财务科查询");
    addOperator("pct2", "百分号二", "secret", "财务科查询");
    type("Editcode", code);
    type("editpass", pass);
    login_->SpeedButtonsureClick();
    QCOMPARE(admitted_, admitted ? 1 : 0);
    // Five operators from init() plus three added here give 8; logging in adds and removes no
    // rows.
    QCOMPARE(db_->query(QStringLiteral("select count(*) as n from data_oper"))->integer(u"n"), 8);
}

void TestLogin::hospitalNameFromFirstRow() {
    // Two configuration rows are added; only the first supplies the hospital name.
    db_->append(QStringLiteral("data_xtconfig"), {"neirong"}, {QStringLiteral("第一人民医院")});
    db_->append(QStringLiteral("data_xtconfig"), {"neirong"}, {QStringLiteral("第二行不用")});
    login_->FormActivate();
    QCOMPARE(Session::current().hospitalName, QStringLiteral("第一人民医院"));
    db_->execute(QStringLiteral("delete data_xtconfig"));
    login_->FormActivate();
    // With the configuration table emptied, the next activation leaves the hospital name empty.
    QVERIFY(Session::current().hospitalName.isEmpty());
}

void TestLogin::missingDataLinkIsReportedAndRetried() {
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    // The working directory is switched to an empty folder, so no orbista.udl is there when the
    // default-constructed Database first connects.
    QDir::setCurrent(work.path());
    Database lazy;
    Tfrmmz_xyf_onland window(lazy);
    window.FormActivate();
    // The error prompt must name the missing link file.
    QCOMPARE(prompts_->last().kind, QStringLiteral("error"));
    QVERIFY2(prompts_->last().text.contains(u"orbista.udl"), qPrintable(prompts_->last().text));
    // once the file is there, the next access connects
    {
        auto db = test::freshDatabase(work, QStringLiteral("h.db"));
        db->append(QStringLiteral("data_xtconfig"), {"neirong"}, {QStringLiteral("县医院")});
    }
    test::writeSqliteUdl(work.path(), QStringLiteral("h.db"));
    prompts_->clear();
    // Activating again connects through the link that now exists, with no prompt, and reads the
    // hospital name.
    window.FormActivate();
    QVERIFY(prompts_->records().isEmpty());
    QCOMPARE(Session::current().hospitalName, QStringLiteral("县医院"));
    QDir::setCurrent(before);
}

void TestLogin::exitAsksAndCancelChangesNothing() {
    int exits = 0;
    login_->setExitHook([&exits] { ++exits; });
    type("Editcode", "1001");
    // The answer is scripted before the click, because the prompt is answered while the click is
    // being handled.
    prompts_->answer(PromptAnswer::Cancel);
    login_->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
    QCOMPARE(prompts_->last().text, QStringLiteral("确实要退出本系统吗?"));
    QCOMPARE(prompts_->last().title, QStringLiteral("系统提示信息"));
    QCOMPARE(prompts_->last().buttons, PromptButtons::OkCancel);
    QCOMPARE(exits, 0);
    QCOMPARE(login_->findChild<QLineEdit*>(QStringLiteral("Editcode"))->text(),
             QStringLiteral("1001"));
    QCOMPARE(prompts_->records().size(), 1);  // the button took no focus: no lookup ran
    prompts_->answer(PromptAnswer::Ok);
    // The handler is called directly, and an Ok answer reaches the exit hook.
    login_->SpeedButton2Click();
    QCOMPARE(exits, 1);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
