// Every registered printout filled over a year of the demo hospital: no printed text is wider
// than the frame it prints in (a ruled cell less its padding, a label's width), and a text
// broken into lines keeps to the frame's height. A list of single charges runs to tens of
// thousands of pages over a year; those are checked over the year's last month (the doctor
// detail's 3,000 pages), every other printout over the whole year, whose totals are the
// widest figures.
#include "app/screens.h"
#include "common/session.h"
#include "db/database.h"
#include "demodata/demogenerator.h"
#include "report/paginator.h"
#include "report/textfit.h"
#include "screenkit/screenregistry.h"
#include "tests/testsupport.h"

#include <QElapsedTimer>
#include <QTest>

using namespace orbista;

namespace {

// The demo year: a fixed end, so the same data every run.
const QDate kLastDay(2026, 11, 30);
constexpr int kDays = 365;
constexpr int kShownFailures = 40;
constexpr int kDaysBackForOneDay = 60;
// More rows than this in a month make a list of single charges, checked over that month.
constexpr int kMostRowsInAMonth = 5000;
const QDate kLastMonth(2026, 11, 1);

// Values the demo hospital needs besides the defaults: its drug classes end in "类".
const QMap<QString, FilterValues> kDemoValues{
    {QStringLiteral("Tfrm_pchaxun"), {{QStringLiteral("bigtype"), QStringLiteral("抗生素类")}}}};

std::unique_ptr<PrintJob> fillFor(Database& db, const QString& screen, const Printout& p,
                                  const QDate& first, const QDate& last) {
    FilterValues values = kDemoValues.value(screen);
    values.insert(QStringLiteral("start"), first.toString(Qt::ISODate));
    if (p.takes(QStringLiteral("end"))) {
        values.insert(QStringLiteral("end"), last.toString(Qt::ISODate));
    }
    auto checked = p.checkedValues(values);
    if (const auto* refusal = std::get_if<QString>(&checked)) {
        qFatal("%s", qPrintable(*refusal));
    }
    return p.fill(db, std::get<FilterValues>(checked));
}

}  // namespace

class TestPrintoutFit : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void everyTextFitsItsFrame_data();
    void everyTextFitsItsFrame();
    void cleanupTestCase();

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    int printouts_ = 0;
    qint64 texts_ = 0;
};

void TestPrintoutFit::initTestCase() {
    registerAllScreens();
    QElapsedTimer timer;
    timer.start();
    demo::DemoOptions options;
    options.directory = test::freshDir(dir_);
    options.days = kDays;
    options.end = kLastDay;
    demo::generateDemo(options);
    qInfo("demo year written in %.1f s", static_cast<double>(timer.elapsed()) / 1000);
    db_ = std::make_unique<Database>();
    db_->openSqlite(dir_.filePath(QStringLiteral("orbista.db")));
    Session& s = Session::current();
    auto hospital = db_->query(QStringLiteral("select neirong from data_xtconfig"));
    s.hospitalName = hospital->isEmpty() ? QString() : hospital->text(0, 0);
    s.operatorCode = QStringLiteral("1001");
    s.operatorName = QStringLiteral("周敏");
    s.operatorGrade = QStringLiteral("财务科查询");
    s.loginDepartmentCode = QStringLiteral("01");
}

void TestPrintoutFit::cleanupTestCase() {
    qInfo("%d printouts, %lld printed texts checked", printouts_, texts_);
    db_.reset();
    Session::current().clear();
}

void TestPrintoutFit::everyTextFitsItsFrame_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("printout");
    for (const ScreenRecord& record : registeredScreens()) {
        for (const Printout& p : record.printouts) {
            QTest::addRow("%s %s", qPrintable(record.className), qPrintable(p.name))
                << record.className << p.name;
        }
    }
}

void TestPrintoutFit::everyTextFitsItsFrame() {
    QFETCH(QString, screen);
    QFETCH(QString, printout);
    const ScreenRecord* record = findScreen(screen);
    QVERIFY(record);
    const auto p = std::find_if(record->printouts.begin(), record->printouts.end(),
                                [&](const Printout& x) { return x.name == printout; });
    QVERIFY(p != record->printouts.end());
    auto job = fillFor(*db_, screen, *p, kLastMonth, kLastDay);
    QString period = QStringLiteral("the last month");
    if (ResultSet* rows = job->layout().boundRows();
        !rows || rows->recordCount() <= kMostRowsInAMonth) {
        job = fillFor(*db_, screen, *p, kLastDay.addDays(1 - kDays), kLastDay);
        period = QStringLiteral("the year");
    }
    // A printout of one day (or one that finds nothing in a year) takes the last day that
    // has something to print.
    for (int back = 0; job->refused() && back < kDaysBackForOneDay; ++back) {
        const QDate day = kLastDay.addDays(-back);
        job = fillFor(*db_, screen, *p, day, day);
        period = day.toString(Qt::ISODate);
    }
    if (job->refused()) {
        QSKIP(qPrintable(QStringLiteral("nothing to print: ") + job->refusal()));
    }
    const report::ReportDocument document = report::paginate(job->layout());
    report::TextMeasure measure;
    QStringList failures;
    qint64 texts = 0;
    for (const report::Page& page : document.pages) {
        for (const report::PageText& t : page.texts) {
            if (t.text.isEmpty()) {
                continue;
            }
            ++texts;
            const report::FontSpec& font = document.style->fonts[static_cast<std::size_t>(t.font)];
            if (!measure.fits(font, t.text, t.rect.size())) {
                failures << QStringLiteral("page %1 %2 \"%3\": %4 mm wide in %5 x %6 mm at %7 pt")
                                .arg(page.number)
                                .arg(t.item.isEmpty() ? QStringLiteral("(unnamed)") : t.item,
                                     t.text)
                                .arg(measure.widthMm(font, t.text), 0, 'f', 1)
                                .arg(t.rect.width(), 0, 'f', 1)
                                .arg(t.rect.height(), 0, 'f', 1)
                                .arg(font.pointSize);
            }
        }
    }
    ++printouts_;
    texts_ += texts;
    qInfo("%s: %d pages, %lld texts, %lld too wide", qPrintable(period), document.pageCount(),
          texts, static_cast<qint64>(failures.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, kShownFailures).join(u'\n')));
}

QTEST_MAIN(TestPrintoutFit)
#include "tst_printout_fit.moc"
