// Every printout of every registered outpatient, inpatient and warehouse screen, filled through
// the screen registry without any window on its subsystem's fixture, against its golden page
// texts; a printout with nothing to print refuses; every warehouse window is made by its
// factory.
#include "db/queryunit.h"
#include "inpatient/inpatientscreens.h"
#include "outpatient/outpatientscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/inpatientfixture.h"
#include "tests/outpatientdeskfixture.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"
#include "warehouse/warehousescreens.h"

#include <QDialog>
#include <QTest>

#include <functional>

using namespace orbista;

namespace {

// A subsystem whose printouts have page texts on file: how its screens are registered, the
// rows its printouts read, the extra filter values each printout is printed with besides the
// period, and what varies from run to run in its pages.
struct Subsystem {
    QString name;
    void (*registerScreens)();
    std::function<void(Database&)> insertRows;
    // The values a printout is printed with besides the period, each with its golden name's
    // suffix.
    std::function<QList<std::pair<FilterValues, QString>>(const ScreenRecord&, const Printout&)>
        cases;
    std::function<QStringList(QStringList)> maskVolatile;
    // Whether every printout finds rows on the fixture (the income tables print empty ones).
    bool everyPrintoutHasRows = false;
};

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// The moment of printing, and the day of printing as a layout's system date prints it.
QStringList maskPrintedAt(QStringList texts) {
    texts = test::maskVolatile(
        texts, QRegularExpression(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(:\d{2})?$)")),
        QStringLiteral("<printed at>"));
    for (QString& text : texts) {
        if (text == kToday) {
            text = QStringLiteral("<printed on>");
        }
    }
    return texts;
}

// The income screens print once per mode when they take one ("department", "whole").
QList<std::pair<FilterValues, QString>> byMode(const ScreenRecord&, const Printout& p) {
    QList<std::pair<FilterValues, QString>> cases{
        {{{QStringLiteral("mode"), QStringLiteral("department")}}, QStringLiteral("_department")}};
    if (p.takes(QStringLiteral("mode"))) {
        cases.append(
            {{{QStringLiteral("mode"), QStringLiteral("whole")}}, QStringLiteral("_whole")});
    }
    return cases;
}

const QList<Subsystem>& subsystems() {
    static const QList<Subsystem> all{
        {QStringLiteral("outpatient"), registerOutpatientScreens,
         [](Database& db) {
             test::insertOutpatientCharges(db);
             test::insertRegistrations(db);
         },
         byMode, maskPrintedAt},
        {QStringLiteral("inpatient"), registerInpatientScreens, test::insertWard, byMode,
         [](QStringList texts) {
             // The workstation's short date format varies by machine.
             return maskPrintedAt(test::maskVolatile(
                 texts, QRegularExpression(QStringLiteral(R"(\d{4}年\d{2}月\d{2}日)")),
                 QStringLiteral("<printed on>")));
         }},
        {QStringLiteral("warehouse"), registerWarehouseScreens,
         [](Database& db) {
             test::insertWarehouseLines(db);
             test::insertLossRecords(db);
             test::insertPriceAdjustments(db);
         },
         [](const ScreenRecord& record, const Printout&) {
             QList<std::pair<FilterValues, QString>> cases{{{}, QString()}};
             // The category statistics, narrowed to one category.
             if (record.className == u"Tfrm_tj_zybb") {
                 cases.append({{{QStringLiteral("category"), QStringLiteral("解表药")}},
                               QStringLiteral("_category")});
             }
             return cases;
         },
         [](QStringList texts) {
             // The day of printing stands alone or after its caption.
             texts.replaceInStrings(kToday, QStringLiteral("<printed on>"));
             return texts;
         },
         true},
    };
    return all;
}

// The class names each subsystem registers, in the order registered.
const QMap<QString, QStringList>& screensBySubsystem() {
    static const QMap<QString, QStringList> screens = [] {
        QMap<QString, QStringList> bySubsystem;
        QStringList seen;
        for (const Subsystem& s : subsystems()) {
            s.registerScreens();
            for (const ScreenRecord& record : registeredScreens()) {
                if (!seen.contains(record.className)) {
                    seen << record.className;
                    bySubsystem[s.name] << record.className;
                }
            }
        }
        return bySubsystem;
    }();
    return screens;
}

const Subsystem& subsystemNamed(const QString& name) {
    for (const Subsystem& s : subsystems()) {
        if (s.name == name) {
            return s;
        }
    }
    qFatal("no subsystem %s", qPrintable(name));
}

const Printout* printoutNamed(const ScreenRecord& record, const QString& name) {
    for (const Printout& p : record.printouts) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const FilterValues kPeriod{{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                           {QStringLiteral("end"), QStringLiteral("2026-03-02")}};

const QStringList kWarehouseWindows{"Tfrm_tj_zybb", "Tfrm_tj_ckwc", "Tfrm_tj_dzyhp",
                                    "Tfrm_tj_rkyp", "Tfrm_tj_rkwc", "Tfrm_rk_dzyhp",
                                    "Tfrm_cx_bs",   "Tfrm_tjpd"};

}  // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { screensBySubsystem(); }
    void everySubsystemPrints();
    void everyWarehouseWindowIsRegistered();
    void pageTexts_data();
    void pageTexts();
    void nothingFoundIsRefused_data();
    void nothingFoundIsRefused();
};

void TestPrintouts::everySubsystemPrints() {
    const QMap<QString, int> least{{QStringLiteral("outpatient"), 6},
                                   {QStringLiteral("inpatient"), 1},
                                   {QStringLiteral("warehouse"), 8}};
    for (auto it = least.begin(); it != least.end(); ++it) {
        int printouts = 0;
        for (const QString& className : screensBySubsystem().value(it.key())) {
            printouts += int(findScreen(className)->printouts.size());
        }
        QVERIFY2(printouts >= it.value(), qPrintable(it.key()));
    }
}

void TestPrintouts::everyWarehouseWindowIsRegistered() {
    test::ScreenFixture world;
    for (const QString& className : kWarehouseWindows) {
        const ScreenRecord* record = findScreen(className);
        QVERIFY2(record, qPrintable(className));
        QVERIFY2(screensBySubsystem().value(QStringLiteral("warehouse")).contains(className),
                 qPrintable(className));
        QVERIFY2(findQueryUnit(record->queryUnit), qPrintable(record->queryUnit));
        QCOMPARE(record->printouts.size(), 1);
        std::unique_ptr<QDialog> window(record->factory(nullptr));
        QCOMPARE(window->objectName(), className.mid(1));
    }
}

void TestPrintouts::pageTexts_data() {
    QTest::addColumn<QString>("subsystem");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("printout");
    QTest::addColumn<FilterValues>("values");
    QTest::addColumn<QString>("golden");
    for (const Subsystem& s : subsystems()) {
        for (const QString& className : screensBySubsystem().value(s.name)) {
            const ScreenRecord& record = *findScreen(className);
            for (const Printout& p : record.printouts) {
                for (const auto& [values, suffix] : s.cases(record, p)) {
                    const QString golden = className + u'_' + p.name + suffix;
                    QTest::newRow(qPrintable(golden))
                        << s.name << className << p.name << values << golden;
                }
            }
        }
    }
}

void TestPrintouts::pageTexts() {
    QFETCH(QString, subsystem);
    QFETCH(QString, screen);
    QFETCH(QString, printout);
    QFETCH(FilterValues, values);
    QFETCH(QString, golden);
    const Subsystem& s = subsystemNamed(subsystem);
    test::ScreenFixture world;
    s.insertRows(world.db());
    const Printout* p = printoutNamed(*findScreen(screen), printout);
    QVERIFY(p);
    FilterValues filters = kPeriod;
    filters.insert(values);
    auto job = p->fill(world.db(), filters);
    if (s.everyPrintoutHasRows) {
        QVERIFY(!job->refused());
    }
    ORBISTA_COMPARE_GOLDEN(golden, s.maskVolatile(test::reportTexts(job->layout())));
}

void TestPrintouts::nothingFoundIsRefused_data() {
    QTest::addColumn<QString>("screen");
    for (const QString& className : kWarehouseWindows) {
        QTest::newRow(qPrintable(className)) << className;
    }
}

// On an empty database the warehouse printouts have nothing to print and say so.
void TestPrintouts::nothingFoundIsRefused() {
    QFETCH(QString, screen);
    test::ScreenFixture world;
    const Printout& p = findScreen(screen)->printouts.first();
    auto job = p.fill(world.db(), kPeriod);
    QVERIFY(job->refused());
    QVERIFY(!job->refusal().isEmpty());
}

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
