// The kit the screen tests stand on: fixture rows land exactly as written, golden page texts
// catch a changed line and are written only when asked, and the driver's typing reaches the
// focus filters a screen puts on its boxes.
#include "common/datepicker.h"
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "tests/golden.h"
#include "tests/screentest.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace orbista;

namespace {

// Sets an environment variable for a scope; unset when `value` is nullopt.
class EnvValue {
  public:
    // Records the earlier value only when the variable is set, so the destructor can tell "was
    // unset" from "was set to empty" and restore exactly that.
    EnvValue(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name);
        }
        set(value);
    }
    // Restores the recorded value, or unsets the variable if none was recorded. With copying
    // deleted, this happens once per scope.
    ~EnvValue() { set(old_); }
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

    // Public so a test can change the value mid-scope, as goldenWritesOnlyMissingFilesWhenAsked
    // does, while the destructor still returns to the value held before construction.
    void set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    // An empty optional means the variable was not set when the scope began.
    std::optional<QByteArray> old_;
};

// Returns a marker text instead of empty bytes on failure, so a byte comparison fails visibly
// rather than matching an expected empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Truncate replaces any earlier content, and the write must store every byte of the content.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}

// A filter dialog as the query screens build them: entering the code box checks the
// "by code" mode, Enter in it runs the query.
class FilterDialog : public QDialog {
  public:
    // The object names match what the driver addresses by name in
    // driverWorksTheDialogLikeAnOperator. Each child is added to the layout in the order it was
    // created.
    FilterDialog() {
        setObjectName(QStringLiteral("FilterDialog"));
        auto* layout = new QVBoxLayout(this);
        byCode = add<QRadioButton>("rbcode");
        all = add<QRadioButton>("rball");
        code = add<QLineEdit>("Editcode");
        departments = add<QComboBox>("comboboxdepa");
        outcome = add<QLabel>("Panel1");
        // The date pickers are built directly rather than through add, because their constructor
        // takes an initial date-time.
        start = new DatePicker(QDateTime::currentDateTime(), this);
        start->setObjectName(QStringLiteral("DateTimePicker1"));
        end = new DatePicker(QDateTime::currentDateTime(), this);
        end->setObjectName(QStringLiteral("DateTimePicker2"));
        grid = add<ResultGrid>("DBGrid1");
        // Only direct child widgets are collected. The layout is not a widget, so it is not picked
        // up.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            layout->addWidget(w);
        }
        // Starting in the "all" mode lets the test see the focus-in switch the mode. The radio
        // buttons share a parent, so checking one unchecks the other.
        all->setChecked(true);
        departments->addItems({QStringLiteral("内科"), QStringLiteral("外科")});
        // The dialog filters its own code box, so eventFilter sees every event the box gets before
        // the box handles it.
        code->installEventFilter(this);
        // Enter in the box writes the query text into the outcome label: with "12" in the box, the
        // label shows "查询:12".
        connect(code, &QLineEdit::returnPressed, this,
                [this] { outcome->setText(QStringLiteral("查询:") + code->text()); });
    }

    // Counts each FocusIn on the code box and switches to the by-code mode, then passes the event
    // on so the box still receives it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == code && event->type() == QEvent::FocusIn) {
            ++focusIns;
            byCode->setChecked(true);
        }
        return QDialog::eventFilter(watched, event);
    }

    QRadioButton* byCode;
    QRadioButton* all;
    QLineEdit* code;
    QComboBox* departments;
    QLabel* outcome;
    DatePicker* start;
    DatePicker* end;
    ResultGrid* grid;
    // Lets a test tell whether a driver call produced a new focus-in or found the box already
    // focused.
    int focusIns = 0;

  private:
    // Creates a child owned by the dialog and names it, so findChildren and the driver can find
    // it.
    template <typename W>
    W* add(const char* name) {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
};

}  // namespace

// Each slot below runs as a test function, and each _data slot feeds its namesake one run per
// newRow.
class TestTestKit : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void insertRowsLandsExactValues_data();
    void insertRowsLandsExactValues();
    void insertRowsReadsLayoutAndComments();
    void fixtureLogsInAndRestores();
    void goldenReportsFirstDifference_data();
    void goldenReportsFirstDifference();
    void goldenWritesOnlyMissingFilesWhenAsked();
    void driverWorksTheDialogLikeAnOperator();
};

void TestTestKit::insertRowsLandsExactValues_data() {
    QTest::addColumn<QString>("cell");  // as written between two bars
    QTest::addColumn<QVariant>("stored");
    // Each cell is placed between two bars. The rows cover trimming, quoting, the NULL keyword,
    // and text that must land verbatim rather than act as SQL.
    QTest::newRow("blanks around a cell are layout") << "  王建国     " << QVariant("王建国");
    QTest::newRow("double quotes keep blanks") << R"( " 王建国 " )" << QVariant(" 王建国 ");
    QTest::newRow("NULL is null") << "   NULL  " << QVariant();
    QTest::newRow("quoted NULL is text") << R"( "NULL" )" << QVariant("NULL");
    QTest::newRow("lower-case null is text") << " null " << QVariant("null");
    QTest::newRow("quotes") << " 李四's ' or '1'='1 " << QVariant("李四's ' or '1'='1");
    // Unquoted text that starts with a quote but does not end with one is kept as written, inner
    // quote included.
    QTest::newRow("statement text")
        << R"( "a";drop table data_doctor;-- )" << QVariant(R"("a";drop table data_doctor;--)");
    // Only the outer pair of double quotes is removed, so this row stores the same value as the
    // unquoted row above.
    QTest::newRow("quoted statement text")
        << R"( ""a";drop table data_doctor;--" )" << QVariant(R"("a";drop table data_doctor;--)");
    QTest::newRow("percent and underscore") << " 100%_x " << QVariant("100%_x");
    // A blank-only cell trims to an empty string, which must be stored as text and not as null.
    QTest::newRow("empty, not null") << "  " << QVariant("");
    QTest::newRow("a single blank") << R"( " " )" << QVariant(" ");
}

void TestTestKit::insertRowsLandsExactValues() {
    QFETCH(QString, cell);
    QFETCH(QVariant, stored);
    // Each row gets its own fixture, so data_doctor holds only the one row inserted here.
    test::ScreenFixture world;
    test::insertRows(
        world.db(), QStringLiteral("data_doctor"),
        QStringLiteral("| code | name | depa |\n| 1 |") + cell + QStringLiteral("| 内科 |\n"));

    QSqlQuery q(world.db().handle());
    QVERIFY(q.exec(QStringLiteral("select code, name, depa from data_doctor")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
    // Null-ness is checked separately because a null value's toString is empty, which would
    // otherwise match the empty-string row.
    QCOMPARE(q.value(1).isNull(), stored.isNull());
    QCOMPARE(q.value(1).toString(), stored.toString());
    QCOMPARE(q.value(2).toString(), QStringLiteral("内科"));
    // Exactly one row must have landed.
    QVERIFY(!q.next());
}

void TestTestKit::insertRowsReadsLayoutAndComments() {
    test::ScreenFixture world;
    // Indented as in a test's source, CR LF line ends, outer bars on some lines only.
    const QString literal = QString::fromUtf8(R"(
        -- three doctors; 李四 has no department yet
        code | name | depa

        | 1 | 王建国 | 内科 |
        2 | 李四 | NULL
        -- | 9 | 不是一行 | 外科 |
        |3|王小二|外科|
    )")
                                .replace(u'\n', QStringLiteral("\r\n"));
    // Comment lines starting with "--" are skipped, including a commented-out row. Blank lines and
    // the indentation are ignored, and a header or row without outer bars reads like one with
    // them.
    test::insertRows(world.db(), QStringLiteral("data_doctor"), literal);

    QSqlQuery q(world.db().handle());
    // Ordering by id is taken to give the rows back in the order written, which the expected list
    // relies on.
    QVERIFY(q.exec(QStringLiteral("select code, name, depa from data_doctor order by id")));
    QStringList rows;
    while (q.next()) {
        rows << QStringLiteral("%1/%2/%3")
                    .arg(q.value(0).toString(), q.value(1).toString(),
                         q.value(2).isNull() ? QStringLiteral("(null)") : q.value(2).toString());
    }
    // The NULL department must arrive as a real null, shown here as "(null)".
    QCOMPARE(rows, (QStringList{QStringLiteral("1/王建国/内科"), QStringLiteral("2/李四/(null)"),
                                QStringLiteral("3/王小二/外科")}));
}

// The inner scope ends the fixture's life before the checks that follow it run.
void TestTestKit::fixtureLogsInAndRestores() {
    {
        // A fixture given a hospital and an operator name logs that operator into the current
        // session. The login department code comes out as "01" without being passed.
        test::ScreenFixture world(QStringLiteral("某市中心医院"), QStringLiteral("钱会计"));
        const Session& s = Session::current();
        QCOMPARE(s.hospitalName, QStringLiteral("某市中心医院"));
        QCOMPARE(s.operatorName, QStringLiteral("钱会计"));
        QCOMPARE(s.loginDepartmentCode, QStringLiteral("01"));
        // The fixture swaps the global prompter for one that records texts instead of showing
        // them.
        prompter().simpleMessage(nullptr, QStringLiteral("没有数据"));
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有数据")});
    }
    // After the fixture is destroyed, the session is empty again and the global prompter is no
    // longer the scripted one.
    QCOMPARE(Session::current().operatorName, QString());
    QCOMPARE(Session::current().hospitalName, QString());
    QVERIFY(dynamic_cast<ScriptedPrompter*>(&prompter()) == nullptr);
}

void TestTestKit::goldenReportsFirstDifference_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messageParts");  // none: the comparison passes
    // A four-text page. The third text holds a line break, which the golden file stores as a
    // backslash-n escape on a single line.
    const QStringList page{QStringLiteral("测试县人民医院门诊收入合计报表"),
                           QStringLiteral("统计科室:外科"), QStringLiteral("备注:\n第二行"),
                           QStringLiteral("合计：￥38.83")};
    QTest::newRow("equal") << page << QStringList();
    QStringList changed = page;
    changed[3] = QStringLiteral("合计：￥38.84");
    QTest::newRow("changed line") << changed
                                  << QStringList{"line 4", "expected: \"合计：￥38.83\"",
                                                 "actual:   \"合计：￥38.84\""};
    // An extra text is reported at the first line past the file's end.
    QTest::newRow("one text more")
        << page + QStringList{QStringLiteral("第1页")}
        << QStringList{"line 5", "expected: (end of file)", "actual:   \"第1页\""};
    // A missing text is reported at the first golden line that has nothing to compare against.
    QTest::newRow("one text fewer")
        << page.mid(0, 3)
        << QStringList{"line 4", "expected: \"合计：￥38.83\"", "actual:   (no more texts)"};
    QStringList split = page;
    split.replace(2, QStringLiteral("备注:"));
    split.insert(3, QStringLiteral("第二行"));
    QTest::newRow("line break is not a new text")
        << split << QStringList{"line 3", R"(expected: "备注:\n第二行")", R"(actual:   "备注:")"};
}

void TestTestKit::goldenReportsFirstDifference() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, messageParts);
    QTemporaryDir source;
    // A golden name such as "outpatient/summary" resolves under ORBISTA_SOURCE_DIR plus
    // tests/golden, so the file is laid out there in a temporary tree.
    QVERIFY(QDir(source.path()).mkpath(QStringLiteral("tests/golden")));
    // The file holds the escape as the two characters backslash and n, not as a line break.
    writeFile(source.filePath(QStringLiteral("tests/golden/income.txt")),
              "测试县人民医院门诊收入合计报表\n统计科室:外科\n备注:\\n第二行\n合计：￥38.83\n");
    // Both variables go back to their earlier state when the test function returns, through
    // EnvValue's destructor.
    EnvValue dir("ORBISTA_SOURCE_DIR", source.path().toLocal8Bit());
    EnvValue update("ORBISTA_UPDATE_GOLDEN", QByteArray("1"));  // changes no existing file

    const QString message = test::compareGolden(QStringLiteral("income"), texts);
    // An empty message means the texts matched.
    if (messageParts.isEmpty()) {
        QCOMPARE(message, QString());
    }
    for (const QString& part : messageParts) {
        QVERIFY2(message.contains(part), qPrintable(message));
    }
    // Even with updating asked for, a failed comparison leaves the existing golden file byte for
    // byte as it was.
    QCOMPARE(readAll(source.filePath(QStringLiteral("tests/golden/income.txt"))),
             QByteArray(
                 "测试县人民医院门诊收入合计报表\n统计科室:外科\n备注:\\n第二行\n合计：￥38.83\n"));
}

void TestTestKit::goldenWritesOnlyMissingFilesWhenAsked() {
    QTemporaryDir source;
    EnvValue dir("ORBISTA_SOURCE_DIR", source.path().toLocal8Bit());
    // Updating starts switched off, so the first comparison only reports.
    EnvValue update("ORBISTA_UPDATE_GOLDEN", std::nullopt);
    const QString file = source.filePath(QStringLiteral("tests/golden/outpatient/summary.txt"));
    // Matches a date-time written as digits. maskVolatile replaces each match with the
    // placeholder, so pages made at different times compare equal.
    const QRegularExpression madeAt(QStringLiteral(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"));
    const auto page = [&](const char* madeTime) {
        const QStringList texts{QStringLiteral("收费统计汇总表"),
                                QStringLiteral("制表时间:") + QString::fromLatin1(madeTime)};
        return test::maskVolatile(texts, madeAt, QStringLiteral("<时间>"));
    };

    const QString missing =
        test::compareGolden(QStringLiteral("outpatient/summary"), page("2026-03-01 08:00:00"));
    // A missing golden file fails with a message naming the variable that would write it, and
    // nothing is created.
    QVERIFY2(missing.contains(QStringLiteral("ORBISTA_UPDATE_GOLDEN=1")), qPrintable(missing));
    QVERIFY(!QFile::exists(file));

    // With updating on, the missing file is written, its subfolder is created and the comparison
    // passes.
    update.set(QByteArray("1"));
    QCOMPARE(test::compareGolden(QStringLiteral("outpatient/summary"), page("2026-03-01 08:00:00")),
             QString());
    // The file holds one line per text, each with a trailing line feed, and the time is masked.
    QCOMPARE(readAll(file), QByteArray("收费统计汇总表\n制表时间:<时间>\n"));

    update.set(std::nullopt);
    // With updating off again, a page made at another time still matches the stored file because
    // its time is masked.
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("outpatient/summary"), page("2026-04-30 17:45:09"));
}

void TestTestKit::driverWorksTheDialogLikeAnOperator() {
    test::ScreenFixture world;
    test::insertRows(world.db(), QStringLiteral("data_doctor"), QStringLiteral(R"(
        | code | name |
        | 1 | 王建国 |
        | 12 | 李四 |
    )"));
    // The dialog is never shown here, so the driver's first action has to show it.
    FilterDialog dialog;
    // The driver finds the dialog's widgets by object name.
    test::Driver d(&dialog);

    // Typing into the hidden dialog's box shows it and enters the box: the mode follows.
    d.type("Editcode", QStringLiteral("王建国"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.code->hasFocus());  // the real focus, so leaving the box is seen too
    QCOMPARE(dialog.focusIns, 1);
    QVERIFY(dialog.byCode->isChecked());
    QCOMPARE(d.text("Editcode"), QStringLiteral("王建国"));

    // Another mode clicked, then back into the box: a new focus-in; the text is replaced.
    d.click("rball");
    QVERIFY(dialog.all->isChecked());
    // Clicking moves real focus to the radio button, so the next typing into the box is a fresh
    // focus-in.
    QVERIFY(dialog.all->hasFocus());
    d.type("Editcode", QStringLiteral("12"));
    QCOMPARE(dialog.focusIns, 2);
    QVERIFY(dialog.byCode->isChecked());
    // Typing replaces the earlier text rather than appending to it.
    QCOMPARE(d.text("Editcode"), QStringLiteral("12"));

    // Enter on a box that already has focus sends no new FocusIn, but still fires returnPressed.
    d.enter("Editcode");
    QCOMPARE(dialog.focusIns, 2);  // the box had the focus already
    QCOMPARE(d.text("Panel1"), QStringLiteral("查询:12"));

    // The spy counts activations, showing that choosing an item acts like a user's pick and does
    // not only set the current text.
    QSignalSpy picked(dialog.departments, &QComboBox::textActivated);
    d.choose("comboboxdepa", QStringLiteral("外科"));
    QCOMPARE(d.text("comboboxdepa"), QStringLiteral("外科"));
    QCOMPARE(picked.size(), 1);

    // Start becomes midnight of the first day and end the last second of the second day, so the
    // range covers both whole days.
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    QCOMPARE(dialog.start->value(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    QCOMPARE(dialog.end->value(), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)));

    // Returns -1 while no query is bound to the grid. Once bound, the grid reports the two
    // inserted rows.
    QCOMPARE(d.rows("DBGrid1"), -1);
    auto doctors = world.db().query(QStringLiteral("select code from data_doctor"));
    dialog.grid->bind(doctors.get());
    QCOMPARE(d.rows("DBGrid1"), 2);
    // Unbinds while doctors still lives. The dialog is destroyed after doctors, so otherwise the
    // grid would keep the query past its end.
    dialog.grid->unbind();
}

QTEST_MAIN(TestTestKit)
#include "tst_testkit.moc"
