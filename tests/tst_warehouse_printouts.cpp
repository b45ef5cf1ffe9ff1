// Every printout of every registered warehouse screen, filled through the screen registry
// without any window, against its golden page texts; and every warehouse window registered
// once, made by its factory.
#include "db/queryunit.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"
#include "warehouse/warehousescreens.h"

#include <QDialog>
#include <QTest>

using namespace orbista;

namespace {

// These are the class names of the warehouse windows, each expected to be registered, to have a
// query unit and to have exactly one printout.
const QStringList kWindows{"Tfrm_tj_zybb", "Tfrm_tj_ckwc",  "Tfrm_tj_dzyhp", "Tfrm_tj_rkyp",
                           "Tfrm_tj_rkwc", "Tfrm_rk_dzyhp", "Tfrm_cx_bs",    "Tfrm_tjpd"};

}  // namespace

class TestWarehousePrintouts : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registration runs once before any test, so findScreen can find every window listed in
    // kWindows.
    void initTestCase() { registerWarehouseScreens(); }
    void everyWindowIsRegistered();
    void pageTexts_data();
    void pageTexts();
    void nothingFoundIsRefused_data();
    void nothingFoundIsRefused();
};

// For each window, the record must exist and its query unit must resolve. The factory, given a
// null parent, must build a dialog whose object name drops the first character of the class name,
// for example "Tfrm_tjpd" gives "frm_tjpd".
void TestWarehousePrintouts::everyWindowIsRegistered() {
    test::ScreenFixture world;
    for (const QString& className : kWindows) {
        const ScreenRecord* record = findScreen(className);
        QVERIFY2(record, qPrintable(className));
        QVERIFY2(findQueryUnit(record->queryUnit), qPrintable(record->queryUnit));
        QCOMPARE(record->printouts.size(), 1);
        // The window is owned by the unique_ptr and deleted before the next one is built.
        std::unique_ptr<QDialog> window(record->factory(nullptr));
        QCOMPARE(window->objectName(), className.mid(1));
    }
}

void TestWarehousePrintouts::pageTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("printout");
    QTest::addColumn<QString>("category");
    // One row per printout of each window, with a null category meaning no category filter.
    for (const QString& className : kWindows) {
        for (const Printout& p : findScreen(className)->printouts) {
            QTest::addRow("%s %s", qPrintable(className), qPrintable(p.name))
                << className << p.name << QString();
        }
    }
    // An extra row fills the same Tfrm_tj_zybb printout filtered to a single category.
    QTest::newRow("Tfrm_tj_zybb QuickRep1 one category") << "Tfrm_tj_zybb"
                                                         << "QuickRep1"
                                                         << "解表药";
}

void TestWarehousePrintouts::pageTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, printout);
    QFETCH(QString, category);
    test::ScreenFixture world;
    // All three kinds of fixture data are inserted, so every printout has lines within 2026-03-01
    // to 2026-03-02.
    test::insertWarehouseLines(world.db());
    test::insertLossRecords(world.db());
    test::insertPriceAdjustments(world.db());
    // The first printout is used; everyWindowIsRegistered asserts there is only one, and the
    // QCOMPARE ties it to the row's name.
    const Printout& p = findScreen(screen)->printouts.first();
    QCOMPARE(p.name, printout);
    FilterValues filters{{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                         {QStringLiteral("end"), QStringLiteral("2026-03-02")}};
    if (!category.isEmpty()) {
        filters.insert(QStringLiteral("category"), category);
    }
    auto job = p.fill(world.db(), filters);
    QVERIFY(!job->refused());
    QStringList texts = test::reportTexts(job->layout());
    // The day of printing varies; it stands alone or after its caption.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // replaceInStrings swaps today's date anywhere inside a text, so a date standing alone and one
    // following its caption both match the golden file.
    texts.replaceInStrings(today, QStringLiteral("<printed on>"));
    // The golden name joins screen and printout, plus "_category" for a filtered row, for example
    // "Tfrm_tj_zybb_QuickRep1_category".
    ORBISTA_COMPARE_GOLDEN(
        QStringLiteral("%1_%2%3").arg(screen, printout,
                                      category.isEmpty() ? QString() : QStringLiteral("_category")),
        texts);
}

void TestWarehousePrintouts::nothingFoundIsRefused_data() {
    QTest::addColumn<QString>("screen");
    for (const QString& className : kWindows) {
        QTest::newRow(qPrintable(className)) << className;
    }
}

// On an empty database, each window's printout, filled with the same range, must refuse and give a
// non-empty reason.
void TestWarehousePrintouts::nothingFoundIsRefused() {
    QFETCH(QString, screen);
    test::ScreenFixture world;
    const Printout& p = findScreen(screen)->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    QVERIFY(job->refused());
    QVERIFY(!job->refusal().isEmpty());
}

QTEST_MAIN(TestWarehousePrintouts)
#include "tst_warehouse_printouts.moc"
