// orbista-admin export: every registered printout written as PDF, xlsx and CSV from the
// command line, checked against the page texts and rows of the same printout; the exit
// statuses and messages; the print record.
#include "admin/export/exportcommand.h"
#include "app/screens.h"
#include "db/database.h"
#include "report/paginator.h"
#include "report/printrecord.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/inpatientfixture.h"
#include "tests/outpatientdeskfixture.h"
#include "tests/outpatientfixture.h"
#include "tests/pharmacyfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <unistd.h>

using namespace orbista;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

QString tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The fields of one CSV line, unquoted.
QStringList csvFields(const QString& line) {
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

QStringList nonBlank(const QStringList& fields) {
    QStringList kept;
    for (const QString& f : fields) {
        if (!f.trimmed().isEmpty()) {
            kept << f;
        }
    }
    return kept;
}

// A cell of a sheet read back: where it is, its style, and its number or text.
struct SheetCell {
    QString ref;
    int row = 0;
    int style = 0;
    QString value;  // a number's text, as stored
    QString text;   // a text cell's text
};

QMap<QString, SheetCell> readSheet(const QString& xml) {
    QMap<QString, SheetCell> cells;
    QXmlStreamReader reader(xml);
    SheetCell cell;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            cell = {};
            cell.ref = reader.attributes().value(QStringLiteral("r")).toString();
            cell.row =
                cell.ref.mid(cell.ref.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
            cell.style = reader.attributes().value(QStringLiteral("s")).toInt();
        } else if (reader.isStartElement() && reader.name() == u"v") {
            cell.value = reader.readElementText();
        } else if (reader.isStartElement() && reader.name() == u"t") {
            cell.text = reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"c") {
            cells.insert(cell.ref, cell);
        }
    }
    return cells;
}

// The number format of each cell style in styles.xml, in style order.
QList<int> numberFormats(const QString& xml) {
    QList<int> formats;
    QXmlStreamReader reader(xml);
    bool inCellStyles = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.name() == u"cellXfs") {
            inCellStyles = reader.isStartElement();
        } else if (inCellStyles && reader.isStartElement() && reader.name() == u"xf") {
            formats << reader.attributes().value(QStringLiteral("numFmtId")).toInt();
        }
    }
    return formats;
}

// Each printed detail band's texts, whole, line by line and left to right in each line.
QList<QStringList> detailRows(const report::ReportDocument& document) {
    QList<QStringList> rows;
    int serial = -1;
    std::vector<const report::PageText*> band;
    const auto flush = [&] {
        std::stable_sort(band.begin(), band.end(), [](const auto* a, const auto* b) {
            const auto line = [](const report::PageText* t) { return std::lround(t->rect.top()); };
            return std::pair(line(a), a->rect.left()) < std::pair(line(b), b->rect.left());
        });
        QStringList texts;
        for (const report::PageText* t : band) {
            if (!t->wholeText().trimmed().isEmpty()) {
                texts << t->wholeText();
            }
        }
        if (!band.empty()) {
            rows << texts;
        }
        band.clear();
    };
    for (const report::Page& page : document.pages) {
        for (const report::PageText& t : page.texts) {
            if (t.band != report::BandKind::Detail) {
                continue;
            }
            if (t.bandSerial != serial) {
                flush();
                serial = t.bandSerial;
            }
            band.push_back(&t);
        }
    }
    flush();
    return rows;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyPrintoutAsPdfXlsxAndCsv_data();
    void everyPrintoutAsPdfXlsxAndCsv();
    void incomeDetailWorkbookReadsBackAsPrinted();
    void refusals_data();
    void refusals();
    void missingDataLink();
    void wrongOrMissingPassword();
    void neverWritesOverItsOwnFiles_data();
    void neverWritesOverItsOwnFiles();
    void unwritableOutputNamesTheFileAndWhy();
    void databaseFailureIsStatus3();
    void listNamesEveryPrintout();

  private:
    Run exportWith(const QStringList& options);

    std::unique_ptr<test::ScreenFixture> world_;
    QTemporaryDir dir_;
    QString previousDir_;
};

void TestExport::initTestCase() {
    registerAllScreens();
    // The operator signing the exports below (周敏's password is her code).
    qputenv("ORBISTA_PASSWORD", "1001");
    previousDir_ = QDir::currentPath();
}

// A hospital database in a folder of its own with orbista.udl naming it, as the command
// finds it in its working directory.
void TestExport::init() {
    world_ = std::make_unique<test::ScreenFixture>();
    QDir::setCurrent(dir_.path());
    QFile::remove(dir_.filePath(QStringLiteral("orbista.db")));
    QFile::remove(dir_.filePath(QString::fromLatin1(report::kPrintLogFileName)));
    auto db = test::freshDatabase(dir_, QStringLiteral("orbista.db"));
    test::insertOutpatientCharges(*db);
    // Registrations and flagged takings, for the registration sheets and the one-day list.
    test::insertRegistrations(*db);
    test::insertPatientCharges(*db);
    // Inpatient stays, fees, deposits and logs of the same days.
    test::insertWardStays(*db);
    // A discharged patient's fee from before the period, for the report of those fees.
    test::insertRows(*db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fydepa | fydoctor | recman | fystatus | jzdate              | jzman
        2002 | 2026-02-27 10:00:00 | F8     | 护理费    | 护理   | 2     | 15.5    | 外科   | 李四     | 孙丽萍 | 已结     | 2026-03-02 23:00:00 | 胡桂芳
    )"));
    // A drug charged on the ward, for the inpatient pharmacy's sales.
    test::insertRows(*db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fydepa | fydoctor | recman | yp_style
        1001 | 2026-03-01 10:00:00 | D1     | 西药费    | 头孢   | 2     | 6.4     | 内科   | 王建国   | 孙丽萍 | 01
    )"));
    // Medicine charged at the paediatric desk (department "04", what a finance operator's
    // consumption table covers), for the financial reports.
    test::insertRows(*db, QStringLiteral("mz_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fyname   | fyprice | fydepa | fydoctor | depa | cfno | tk_flag | yp_style | yltype
        M9   | 2026-03-01 09:00:00 | D9     | 西药费   | 18.60   | 儿科   | 潘晓红   | 04   | CF9  | 0       | 01       | 公费
        M9   | 2026-03-01 09:00:00 | D9     | 中成药费 | 9.25    | 儿科   | 潘晓红   | 04   | CF9  | 0       | 21       | 公费
    )"));
    // Warehouse receipts, issues, losses and a price adjustment of the same days.
    test::insertWarehouseLines(*db);
    test::insertLossRecords(*db);
    test::insertPriceAdjustments(*db);
    // Pharmacy dispensing, receipts, losses and balances of the same days.
    test::insertPharmacyDrugs(*db);
    test::insertPharmacyMovements(*db);
    test::insertStockTakes(*db);
    // The first pharmacy's stock of a drug, for the pharmacy stock list.
    test::insertRows(*db, QStringLiteral("yf_kucun_total"),
                     QStringLiteral("ypcode | depa | total_num | alarm_num\nX01 | 01 | 120 | 20"));
    // A loss in the first pharmacy on the first day, for the pharmacy loss list.
    test::insertRows(*db, QStringLiteral("yf_bs"), QStringLiteral(R"(
        style | depa | bsdate              | ypcode | pinming  | danwei | guige | num | lsprice | ph | address | ypyxq    | ypbigtype | bs_reason
        01    | 01   | 2026-03-01 15:00:00 | X02    | 头孢克肟 | 盒     | 0.1g  | 1   | 3.29    | P2 | 石家庄  | 20261130 | 抗生素    | 破损
    )"));
    // Prescription lines the first pharmacy priced but has not handed out, for its list.
    test::insertRows(*db, QStringLiteral("mz_xy_hj"), QStringLiteral(R"(
        code | depa | fy_flag | fydate              | fycode  | fyname       | fyprice | fynum | fydepa | fydoctor | jzman
        M1   | 01   | 0       | 2026-03-01 09:10:00 | 2603001 | 阿莫西林胶囊 | 12.50   | 2     | 内科   | 王建国   | 张收
        M2   | 01   | 0       | 2026-03-02 16:40:00 | 2603002 | 头孢克肟片   | 3.295   | 3     | 外科   | 李四     | 张收
    )"));
    test::insertRows(*db, QStringLiteral("data_xtconfig"),
                     QStringLiteral("neirong\n测试县人民医院"));
    test::insertRows(*db, QStringLiteral("data_oper"),
                     QStringLiteral("code | name | pass | grade\n"
                                    "1001 | 周敏 | 1001 | 财务科查询\n"
                                    "2001 | 王丽 | 1001 | 收费员"));
    test::writeSqliteUdl(dir_.path(), QStringLiteral("orbista.db"));
    report::setPrintLogDirectory(dir_.path());
}

void TestExport::cleanup() {
    Database::shared().close();
    report::setPrintLogDirectory({});
    QDir::setCurrent(previousDir_);
    world_.reset();
}

Run TestExport::exportWith(const QStringList& options) {
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = admin::runExport(options, out, err);
    out.flush();
    err.flush();
    Database::shared().close();
    return run;
}

void TestExport::everyPrintoutAsPdfXlsxAndCsv_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("printout");
    for (const ScreenRecord& record : registeredScreens()) {
        for (const Printout& p : record.printouts) {
            QTest::addRow("%s %s", qPrintable(record.className), qPrintable(p.name))
                << record.className << p.name;
        }
    }
}

void TestExport::everyPrintoutAsPdfXlsxAndCsv() {
    QFETCH(QString, screen);
    QFETCH(QString, printout);
    const QStringList period{screen,
                             printout,
                             QStringLiteral("--from"),
                             QStringLiteral("2026-03-01"),
                             QStringLiteral("--to"),
                             QStringLiteral("2026-03-02"),
                             QStringLiteral("--operator"),
                             QStringLiteral("1001")};
    const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
    const Run written = exportWith(period + QStringList{QStringLiteral("--pdf"), pdf});
    QVERIFY2(written.status == 0, qPrintable(written.err));

    // What the preview shows for the same values: the printout filled by the screen's own
    // function, with the same session.
    const Printout* p = nullptr;
    for (const Printout& candidate : findScreen(screen)->printouts) {
        if (candidate.name == printout) {
            p = &candidate;
        }
    }
    Database& db = Database::shared();
    db.openFromUdl(dir_.filePath(QStringLiteral("orbista.udl")));
    FilterValues values{{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                        {QStringLiteral("end"), QStringLiteral("2026-03-02")}};
    for (const FilterSpec& f : p->filters) {
        values.insert(f.name, values.value(f.name, f.defaultValue));
    }
    auto job = p->fill(db, values);
    QVERIFY(!job->refused());
    const report::ReportDocument document = report::paginate(job->layout());
    QStringList texts;
    for (const report::Page& page : document.pages) {
        texts << test::pageTexts(page);
    }
    // The moment of printing differs between the two; leave it out of both.
    texts = test::maskVolatile(
        texts,
        // Also inside a longer text, as the PDF side removes them.
        QRegularExpression(QStringLiteral(R"(\d{4}-\d{2}-\d{2}[ T]+\d{1,2}:\d{2}(:\d{2})?)")),
        QString());
    // Some printouts stamp the time alone ("打印时间:06:49:42").
    const QRegularExpression timeAlone(QStringLiteral(R"(\d{1,2}:\d{2}:\d{2})"));
    texts = test::maskVolatile(texts, timeAlone, QString());
    QString pdfText =
        tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    pdfText.remove(
        QRegularExpression(QStringLiteral(R"(\d{4}-\d{2}-\d{2} +\d{1,2}:\d{2}(:\d{2})?)")));
    pdfText.remove(timeAlone);
    QCOMPARE(withoutBlanks(pdfText), withoutBlanks(texts.join(QString())));

    // The spreadsheets are the printout: its title first, then every printed row in order,
    // as printed (whole where the page had to shorten a text).
    const QString csv = dir_.filePath(QStringLiteral("out.csv"));
    QCOMPARE(exportWith(period + QStringList{QStringLiteral("--csv"), csv}).status, 0);
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QStringList csvLines =
        QString::fromUtf8(csvFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(!csvLines.isEmpty());
    const auto firstText =
        std::find_if(document.pages.front().texts.begin(), document.pages.front().texts.end(),
                     [](const auto& t) { return !t.text.trimmed().isEmpty(); });
    QVERIFY(firstText != document.pages.front().texts.end());
    QVERIFY2(csvLines.first().contains(firstText->wholeText().trimmed()),
             qPrintable(csvLines.first() + QStringLiteral(" / ") + firstText->wholeText()));
    const QList<QStringList> printedRows = detailRows(document);
    if (ResultSet* rows = job->layout().boundRows(); rows && !printedRows.isEmpty()) {
        QCOMPARE(printedRows.size(), rows->recordCount());
    }
    // Every printed row's texts, row after row, each row in lines of its own (a row of
    // several lines, a slip, takes several lines of the sheet).
    qsizetype at = 0;
    for (const QStringList& printed : printedRows) {
        QStringList missing = printed;
        const qsizetype from = at;
        while (!missing.isEmpty() && at < csvLines.size()) {
            for (const QString& cell : nonBlank(csvFields(csvLines[at]))) {
                missing.removeOne(cell);
            }
            ++at;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(printed.join(u'|')));
        // The rows before the first are the title's, the captions'; after it, no line between.
        QVERIFY2(from == 0 || at - from <= printed.size(), qPrintable(printed.join(u'|')));
    }

    const QString xlsx = dir_.filePath(QStringLiteral("out.xlsx"));
    QCOMPARE(exportWith(period + QStringList{QStringLiteral("--xlsx"), xlsx}).status, 0);
    const QString sheet =
        tool(QStringLiteral("unzip"),
             {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    QCOMPARE(sheet.count(QStringLiteral("<row ")), csvLines.size());
    const QString total = report::grandTotalText(job->layout(), document);
    if (!total.isEmpty()) {
        // The summary's total is a numeric cell (no type attribute) holding the printed figure.
        static const QRegularExpression number(
            QStringLiteral(R"(<c r="[A-Z]+\d+" s="7"><v>([-0-9.]+)</v>)"));
        const Money printed = *Money::parse(total);
        bool found = false;
        for (const auto& m : number.globalMatch(sheet)) {
            found = found || *Money::parse(m.captured(1)) == printed;
        }
        QVERIFY2(found, qPrintable(total));
    }

    // One print record per export, naming the operator, the printout and its values.
    QFile log(dir_.filePath(QString::fromLatin1(report::kPrintLogFileName)));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QCOMPARE(lines.size(), 4);  // three lines and the last line break
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(first.value(QStringLiteral("operator")).toString(), QStringLiteral("周敏"));
    QCOMPARE(first.value(QStringLiteral("screen")).toString(), screen);
    QCOMPARE(first.value(QStringLiteral("printout")).toString(), printout);
    QCOMPARE(
        first.value(QStringLiteral("filters")).toObject().value(QStringLiteral("start")).toString(),
        QStringLiteral("2026-03-01"));
    QCOMPARE(first.value(QStringLiteral("total")).toString(), total);
    QCOMPARE(first.value(QStringLiteral("output")).toString(), QStringLiteral("pdf: ") + pdf);
}

// The income statistics detail as a workbook, read back cell by cell: the title, the
// captions as printed (not the result's field names), every amount a number shown
// #,##0.00, and the total the number printed under the table.
void TestExport::incomeDetailWorkbookReadsBackAsPrinted() {
    const QString xlsx = dir_.filePath(QStringLiteral("收入统计明细.xlsx"));
    const Run run =
        exportWith({"Tfrmmz_query_cost_total", "d", "--from", "2026-03-01", "--to", "2026-03-02",
                    "--set", "mode=whole", "--operator", "1001", "--xlsx", xlsx});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QMap<QString, SheetCell> cells =
        readSheet(tool(QStringLiteral("unzip"),
                       {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")}));
    QVERIFY(!cells.isEmpty());
    const QList<int> formats = numberFormats(tool(
        QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")}));

    QCOMPARE(cells.value("A1").text, QStringLiteral("测试县人民医院收费统计明细表"));
    // The captions' row, then the rows under it.
    int captionRow = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it->text.simplified() == QStringLiteral("项 目")) {
            captionRow = it->row;
        }
    }
    QVERIFY(captionRow > 1);
    QCOMPARE(cells.value(QStringLiteral("C%1").arg(captionRow)).text.simplified(),
             QStringLiteral("金 额"));
    for (const SheetCell& cell : cells) {
        QVERIFY2(!cell.text.contains(QStringLiteral("toatl")), qPrintable(cell.text));
    }

    // What the printout shows, filled the same way.
    Database& db = Database::shared();
    db.openFromUdl(dir_.filePath(QStringLiteral("orbista.udl")));
    const Printout& detail = findScreen(QStringLiteral("Tfrmmz_query_cost_total"))->printouts[0];
    QCOMPARE(detail.name, QStringLiteral("d"));
    auto job = detail.fill(db, std::get<FilterValues>(detail.checkedValues(
                                   {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                    {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                                    {QStringLiteral("mode"), QStringLiteral("whole")}})));
    const report::ReportDocument document = report::paginate(job->layout());
    const Money total = *Money::parse(report::grandTotalText(job->layout(), document));
    QVERIFY(total > Money());

    // Every amount under the captions is a number formatted #,##0.00 (built-in format 4),
    // the rows add up to the printed total, and the last amount is that total.
    std::vector<SheetCell> amounts;
    for (const SheetCell& cell : cells) {
        if (cell.row > captionRow && cell.ref.startsWith(u'C') && !cell.value.isEmpty()) {
            amounts.push_back(cell);
        }
    }
    std::sort(amounts.begin(), amounts.end(),
              [](const SheetCell& a, const SheetCell& b) { return a.row < b.row; });
    Money rows;
    const SheetCell* last = nullptr;
    for (const SheetCell& cell : amounts) {
        QVERIFY2(formats.value(cell.style) == 4, qPrintable(cell.ref));
        // The printed decimals exactly, never a binary neighbour such as 90.15000000000001.
        const std::optional<Money> value = Money::parse(cell.value);
        QVERIFY2(value && value->toGeneralString() == cell.value && *value == value->rounded(2),
                 qPrintable(cell.value));
        if (last) {
            rows += *Money::parse(last->value);
        }
        last = &cell;
    }
    QVERIFY(last);
    QCOMPARE(Money::parse(last->value)->toString(2), total.toString(2));
    QCOMPARE(rows.toString(2), total.toString(2));
    db.close();
}

void TestExport::refusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QStringList period{"--from", "2026-03-01", "--to", "2026-03-02"};
    QTest::newRow("unknown class")
        << (QStringList{"Tfrmnothing"} + period + QStringList{"--pdf", "x.pdf"}) << 2
        << "没有这个窗口：Tfrmnothing";
    QTest::newRow("unknown printout")
        << (QStringList{"TForm2", "QuickRep9"} + period + QStringList{"--pdf", "x.pdf"}) << 2
        << "没有这个打印表：QuickRep9";
    QTest::newRow("printout needed")
        << (QStringList{"Tfrmmz_query_cost_total"} + period + QStringList{"--pdf", "x.pdf"}) << 2
        << "请指定打印表：d, s";
    QTest::newRow("bad date") << QStringList{"TForm2",     "--from", "2026-02-30", "--to",
                                             "2026-03-02", "--pdf",  "x.pdf"}
                              << 2 << "yyyy-mm-dd";
    QTest::newRow("unknown filter")
        << (QStringList{"TForm2"} + period + QStringList{"--set", "doctor=王", "--pdf", "x.pdf"})
        << 2 << "不接受取值 doctor";
    QTest::newRow("no output") << (QStringList{"TForm2"} + period) << 2 << "--pdf";
    QTest::newRow("unknown operator")
        << (QStringList{"TForm2"} + period + QStringList{"--operator", "9'9", "--pdf", "x.pdf"})
        << 2 << "没有这个操作员：9'9";
    const QStringList income{
        "Tfrmmz_query_cost_total", "s", "--from", "2026-03-01", "--to", "2026-03-02"};
    QTest::newRow("mistyped mode")
        << (income + QStringList{"--set", "mode=cashir", "--set", "cashier=王丽", "--pdf", "x.pdf"})
        << 2 << "mode=cashir 不可用";
    QTest::newRow("mode in capitals")
        << (income + QStringList{"--set", "mode=CASHIER", "--pdf", "x.pdf"}) << 2
        << "可选 cashier、doctor、department、whole";
    QTest::newRow("prescription type")
        << (QStringList{"Tcf_form"} + period + QStringList{"--set", "type=x", "--csv", "x.csv"})
        << 2 << "type=x 不可用";
    QTest::newRow("sales grouping") << (QStringList{"Tfrm_yfxs_query"} + period +
                                        QStringList{"--set", "bz=3", "--csv", "x.csv"})
                                    << 2 << "可选 1、2";
    QTest::newRow("shortage yes") << (QStringList{"Tfrm_kucuntotal"} + period +
                                      QStringList{"--set", "shortage=yes", "--csv", "x.csv"})
                                  << 2 << "shortage=yes 不可用";
    QTest::newRow("time abc") << (QStringList{"Tfrm_recan_total"} + period +
                                  QStringList{"--set", "starttime=abc", "--csv", "x.csv"})
                              << 2 << "时间 hh:nn:ss";
    QTest::newRow("time 25:00:00") << (QStringList{"Tfrm_recan_total"} + period +
                                       QStringList{"--set", "endtime=25:00:00", "--csv", "x.csv"})
                                   << 2 << "endtime=25:00:00 不可用";
    QTest::newRow("pasted text longer than any column")
        << (income + QStringList{"--set", "department=" + QString(51, u'内'), "--pdf", "x.pdf"})
        << 2 << "至多 50 个字符";
    QTest::newRow("period by --set")
        << (income + QStringList{"--set", "start=2026-01-01", "--pdf", "x.pdf"}) << 2
        << "--from 和 --to";
    QTest::newRow("a cashier may not sign")
        << (QStringList{"TForm2"} + period + QStringList{"--operator", "2001", "--pdf", "x.pdf"})
        << 2 << "只有财务科查询和系统管理员可以";
    QTest::newRow("no rows: the screen's own message")
        << QStringList{"TForm2", "--from", "2025-01-01", "--to", "2025-01-02", "--pdf", "x.pdf"}
        << 1 << "时间段内无费用发生!";
    QTest::newRow("no charges of that doctor")
        << (QStringList{"Tfrmmz_query_cost_doctor", "QuickRep2"} + period +
            QStringList{"--set", "doctor=%", "--csv", "x.csv"})
        << 1 << "没有该医生费用信息！";
}

void TestExport::refusals() {
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run run = exportWith(options);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Nothing written, nothing recorded.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.pdf"))));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.csv"))));
    QVERIFY(!QFile::exists(dir_.filePath(QString::fromLatin1(report::kPrintLogFileName))));
}

// A wrong password is refused like an unknown operator, after a pause; without a terminal and
// without ORBISTA_PASSWORD the export says where the password goes.
void TestExport::wrongOrMissingPassword() {
    const QStringList options{"TForm2",     "--from", "2026-03-01", "--to", "2026-03-02",
                              "--operator", "1001",   "--pdf",      "x.pdf"};
    qputenv("ORBISTA_PASSWORD", "1002");
    QElapsedTimer timer;
    timer.start();
    Run run = exportWith(options);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("操作员 1001 的密码不对")), qPrintable(run.err));
    QVERIFY(timer.elapsed() >= 2000);
    qunsetenv("ORBISTA_PASSWORD");
    run = exportWith(options);
    qputenv("ORBISTA_PASSWORD", "1001");
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("ORBISTA_PASSWORD")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.pdf"))));
    QVERIFY(!QFile::exists(dir_.filePath(QString::fromLatin1(report::kPrintLogFileName))));
}

// The database, the data link and the print record are never an export's output, whatever
// name or link points at them.
void TestExport::neverWritesOverItsOwnFiles_data() {
    QTest::addColumn<QString>("output");  // relative to the working directory
    QTest::addColumn<QString>("linkTo");  // when set, output is made a link to it first
    QTest::newRow("the database") << "orbista.db" << QString();
    QTest::newRow("the database by another path") << "./sub/../orbista.db" << QString();
    QTest::newRow("a link to the database") << "other.csv"
                                            << "orbista.db";
    QTest::newRow("a hard link to the database") << "hard.csv"
                                                 << "hard:orbista.db";
    QTest::newRow("the data link") << "orbista.udl" << QString();
    QTest::newRow("the print record")
        << QString::fromLatin1(report::kPrintLogFileName) << QString();
}

void TestExport::neverWritesOverItsOwnFiles() {
    QFETCH(QString, output);
    QFETCH(QString, linkTo);
    QDir(dir_.path()).mkpath(QStringLiteral("sub"));
    const QString log = dir_.filePath(QString::fromLatin1(report::kPrintLogFileName));
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}\n");
    }
    if (linkTo.startsWith(u"hard:")) {
        QCOMPARE(::link(QFile::encodeName(dir_.filePath(linkTo.mid(5))).constData(),
                        QFile::encodeName(dir_.filePath(output)).constData()),
                 0);
    } else if (!linkTo.isEmpty()) {
        QVERIFY(QFile::link(dir_.filePath(linkTo), dir_.filePath(output)));
    }
    const auto bytesOf = [this](const QString& name) {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray database = bytesOf(QStringLiteral("orbista.db"));
    const QByteArray udl = bytesOf(QStringLiteral("orbista.udl"));
    for (const char* format : {"--csv", "--pdf", "--xlsx"}) {
        const Run run = exportWith({"TForm2", "--from", "2026-03-01", "--to", "2026-03-02",
                                    "--operator", "1001", QString::fromLatin1(format), output});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("它是数据库、数据链接或打印记录文件")),
                 qPrintable(run.err));
    }
    QCOMPARE(bytesOf(QStringLiteral("orbista.db")), database);
    QCOMPARE(bytesOf(QStringLiteral("orbista.udl")), udl);
    QCOMPARE(bytesOf(QString::fromLatin1(report::kPrintLogFileName)), QByteArray("{}\n"));
}

// An output that cannot be written says which file and why (not the temporary name), exits
// with 4 and leaves nothing behind.
void TestExport::unwritableOutputNamesTheFileAndWhy() {
    const QString missingFolder = dir_.filePath(QStringLiteral("no-such-folder/x.csv"));
    const Run run = exportWith({"TForm2", "--from", "2026-03-01", "--to", "2026-03-02",
                                "--operator", "1001", "--csv", missingFolder});
    QCOMPARE(run.status, 4);
    QVERIFY2(run.err.contains(QStringLiteral("无法写入 ") + missingFolder), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("文件夹不存在")), qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral(".part")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir_.filePath(QString::fromLatin1(report::kPrintLogFileName))));
}

// A statement the database refuses is status 3 (not "nothing found"), told in Chinese with
// the database's own words.
void TestExport::databaseFailureIsStatus3() {
    {
        Database db;
        db.openSqlite(dir_.filePath(QStringLiteral("orbista.db")));
        db.execute(QStringLiteral("alter table mz_cost rename to mz_cost_away"));
    }
    const Run run = exportWith({"TForm2", "--from", "2026-03-01", "--to", "2026-03-02",
                                "--operator", "1001", "--csv", "x.csv"});
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains(QStringLiteral("数据库执行语句出错")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("mz_cost")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.csv"))));
}

void TestExport::missingDataLink() {
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    const Run run =
        exportWith({"TForm2", "--from", "2026-03-01", "--to", "2026-03-02", "--pdf", "x.pdf"});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("orbista.udl")), qPrintable(run.err));
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("x.pdf"))));
}

void TestExport::listNamesEveryPrintout() {
    const Run run = exportWith({"--list"});
    QCOMPARE(run.status, 0);
    for (const ScreenRecord& record : registeredScreens()) {
        for (const Printout& p : record.printouts) {
            QVERIFY2(run.out.contains(record.className + u' ' + p.name + u'\n'),
                     qPrintable(run.out));
        }
    }
    QVERIFY(run.out.contains(QStringLiteral("（默认 department）")));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
