// Every printout of every registered outpatient screen, filled through the screen registry
// without any window, against its golden page texts.
#include "outpatient/outpatientscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/outpatientdeskfixture.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QTest>

using namespace orbista;

// Each printout of each registered screen becomes one data row, or two when it takes a mode, each
// compared with its golden texts.
class TestOutpatientPrintouts : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the screens once, so registeredScreens() lists them when the data function runs.
    void initTestCase() { registerOutpatientScreens(); }
    void pageTexts_data();
    void pageTexts();
};

// A printout that takes "mode" gets rows for department and whole; any other gets one row with
// mode department, named by class and printout only.
void TestOutpatientPrintouts::pageTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("printout");
    QTest::addColumn<QString>("mode");
    int printouts = 0;
    for (const ScreenRecord& record : registeredScreens()) {
        for (const Printout& p : record.printouts) {
            ++printouts;
            const bool modes = p.takes(QStringLiteral("mode"));
            for (const char* mode : {"department", "whole"}) {
                if (!modes && QByteArray(mode) != "department") {
                    continue;
                }
                QTest::addRow("%s %s%s", qPrintable(record.className), qPrintable(p.name),
                              modes ? qPrintable(u' ' + QString::fromLatin1(mode)) : "")
                    << record.className << p.name << QString::fromLatin1(mode);
            }
        }
    }
    // At least six printouts must be registered, so an empty registry cannot pass with no rows.
    QVERIFY(printouts >= 6);
}

void TestOutpatientPrintouts::pageTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, printout);
    QFETCH(QString, mode);
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    test::insertRegistrations(world.db());
    const ScreenRecord* record = findScreen(screen);
    QVERIFY(record);
    const auto p = std::find_if(record->printouts.begin(), record->printouts.end(),
                                [&](const Printout& x) { return x.name == printout; });
    QVERIFY(p != record->printouts.end());
    // Every printout gets 1–2 March as text; a printout that takes no mode still receives it, as
    // department.
    const FilterValues filters{{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                               {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                               {QStringLiteral("mode"), mode}};
    // Fills the printout straight from the database and filters, with no window shown.
    auto job = p->fill(world.db(), filters);
    QStringList texts = test::reportTexts(job->layout());
    // The moment of printing varies from run to run.
    texts = test::maskVolatile(
        texts, QRegularExpression(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(:\d{2})?$)")),
        QStringLiteral("<printed at>"));
    // The day of printing, as a layout's system date prints it.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Only a text that is exactly today's date is replaced; a longer text holding it is left as it
    // is.
    for (QString& text : texts) {
        if (text == today) {
            text = QStringLiteral("<printed on>");
        }
    }
    // The golden file is named screen_printout_mode, so each data row has its own.
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("%1_%2_%3").arg(screen, printout, mode), texts);
}

QTEST_MAIN(TestOutpatientPrintouts)
#include "tst_outpatient_printouts.moc"
