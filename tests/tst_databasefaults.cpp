// Database faults as an operator meets them on real screens: another workstation's lock
// under the refill of mz_total and under the password change, and a connection that breaks
// under a query or under the refill. Each shows its message with the driver's text, leaves
// the data as it was, and the next press works.
#include "app/Unitchangepass.h"
#include "common/session.h"
#include "db/database.h"
#include "outpatient/costtotal.h"
#include "outpatient/costtotal_sql.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/workstationlockfixture.h"

#include <QLineEdit>
#include <QTest>

using namespace orbista;
using test::Driver;
using test::OtherWorkstation;

namespace {

QStringList totalsTable(Database& db) {
    auto rs = db.query(QStringLiteral("select name, toatl from mz_total order by name, toatl"));
    QStringList out;
    for (int i = 0; i < rs->recordCount(); ++i) {
        out << rs->text(i, 0) + u'=' + rs->money(i, 1).toString();
    }
    return out;
}

// mz_total after a query over both fixture days, and over the first alone.
const QStringList kTwoDays{"化验费=33.33", "检查费=80.00", "西药费=5.50", "西药费=12.40"};
const QStringList kFirstDay{"检查费=80.00", "西药费=5.50", "西药费=12.30"};

}  // namespace

class TestDatabaseFaults : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void refillWhileAnotherWorkstationWrites();
    void passwordChangeWhileAnotherWorkstationWrites();
    void connectionBreaksUnderTheQuery();
    void connectionBreaksUnderTheRefill();
    void twoWorkstationsRefillingAtOnceKeepTheirOwnRows();

  private:
    // The income statistics with the fixture's two days queried once, mz_total filled.
    void queryTwoDays(Driver& d);
    QString file() const { return fx_->db().sqliteFile(); }

    std::unique_ptr<test::ScreenFixture> fx_;
};

void TestDatabaseFaults::initTestCase() {
    Database::setSqliteBusyTimeout(200);
}

void TestDatabaseFaults::init() {
    fx_ = std::make_unique<test::ScreenFixture>();
    test::insertOutpatientCharges(fx_->db());
}

void TestDatabaseFaults::cleanup() {
    fx_.reset();
}

void TestDatabaseFaults::queryTwoDays(Driver& d) {
    d.click("rb_All");
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    d.click("SpeedButton1");
    QCOMPARE(fx_->prompts().texts(), QStringList());
    QCOMPARE(totalsTable(fx_->db()), kTwoDays);
}

void TestDatabaseFaults::refillWhileAnotherWorkstationWrites() {
    Tfrmmz_query_cost_total screen(fx_->db());
    Driver d(&screen);
    queryTwoDays(d);
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 1));
    {
        OtherWorkstation other(file(), "begin immediate");
        d.click("SpeedButton1");
        QCOMPARE(fx_->prompts().records().size(), 1);
        const auto& shown = fx_->prompts().last();
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QVERIFY2(shown.text.startsWith(QStringLiteral("数据库正忙：另一工作站正在处理数据")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("请稍后再试")), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("database is locked")), qPrintable(shown.text));
        QCOMPARE(totalsTable(fx_->db()), kTwoDays);  // all or nothing: still the old totals
        QCOMPARE(d.text("fysum"), QStringLiteral("合计：￥131.23"));
    }
    // The other workstation done, the same press works.
    fx_->prompts().clear();
    d.click("SpeedButton1");
    QCOMPARE(fx_->prompts().texts(), QStringList());
    QCOMPARE(totalsTable(fx_->db()), kFirstDay);
    QCOMPARE(d.text("fysum"), QStringLiteral("合计：￥97.80"));
}

void TestDatabaseFaults::passwordChangeWhileAnotherWorkstationWrites() {
    test::insertRows(fx_->db(), QStringLiteral("data_oper"), QStringLiteral(R"(
        code | name   | pass | grade
        1001 | 张会计 | old  | 财务科查询
        1001 | 张会计 | old  | 财务科查询
    )"));
    Session::current().operatorCode = QStringLiteral("1001");
    Session::current().operatorPassword = QStringLiteral("old");
    Tfrmchangepass w(fx_->db());
    Driver d(&w);
    d.type("Edit4", QStringLiteral("old"));
    d.type("Edit1", QStringLiteral("new"));
    d.type("Edit2", QStringLiteral("new"));
    auto passwords = [this] {
        auto rs = fx_->db().query(QStringLiteral("select pass from data_oper"));
        QStringList out;
        for (int i = 0; i < rs->recordCount(); ++i) {
            out << rs->text(i, 0);
        }
        return out;
    };
    {
        OtherWorkstation other(file(), "begin immediate");
        d.click("bitbtnsave");
        QCOMPARE(fx_->prompts().records().size(), 1);
        QCOMPARE(fx_->prompts().last().kind, QStringLiteral("error"));
        QVERIFY2(fx_->prompts().last().text.startsWith(QStringLiteral("数据库正忙")),
                 qPrintable(fx_->prompts().last().text));
        QCOMPARE(passwords(), QStringList({"old", "old"}));
        QCOMPARE(d.text("Edit2"), QStringLiteral("new"));  // typed texts stay for the retry
    }
    d.click("bitbtnsave");
    QCOMPARE(fx_->prompts().last().text, QStringLiteral("已经完成修改"));
    QCOMPARE(passwords(), QStringList({"new", "new"}));
}

void TestDatabaseFaults::connectionBreaksUnderTheQuery() {
    Tfrmmz_query_cost_total screen(fx_->db());
    Driver d(&screen);
    int broken = 0;
    fx_->db().setFaultHook([&broken](const QString& sql) {
        if (broken == 0 && sql.contains(u"from mz_cost")) {
            ++broken;
            return true;
        }
        return false;
    });
    // The charges are read again on a fresh connection; the operator sees nothing of it.
    queryTwoDays(d);
    QCOMPARE(broken, 1);
    QCOMPARE(d.rows("DBGrid2"), 5);
    QCOMPARE(d.text("fysum"), QStringLiteral("合计：￥131.23"));
}

void TestDatabaseFaults::connectionBreaksUnderTheRefill() {
    Tfrmmz_query_cost_total screen(fx_->db());
    Driver d(&screen);
    queryTwoDays(d);
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 1));
    int inserts = 0;
    fx_->db().setFaultHook([&inserts](const QString& sql) {
        if (sql.startsWith(u"insert into mz_total")) {
            ++inserts;
            return true;
        }
        return false;
    });
    d.click("SpeedButton1");
    QCOMPARE(inserts, 1);  // reported, never sent again
    QCOMPARE(fx_->prompts().records().size(), 1);
    const auto& shown = fx_->prompts().last();
    QCOMPARE(shown.kind, QStringLiteral("error"));
    QVERIFY2(shown.text.startsWith(QStringLiteral("与数据库的连接已断开，本次修改没有保存")),
             qPrintable(shown.text));
    fx_->db().setFaultHook({});
    QCOMPARE(totalsTable(fx_->db()), kTwoDays);  // the emptied table came back with the rollback

    fx_->prompts().clear();
    d.click("SpeedButton1");
    QCOMPARE(fx_->prompts().texts(), QStringList());
    QCOMPARE(totalsTable(fx_->db()), kFirstDay);
}

// Two workstations refill mz_total for two cashiers at the same moment: the second one's
// refill falls right between the first one's writes and its reading back. The first still
// reads exactly its cashier's rows (the second waits for it, or is told the database is busy
// and changes nothing), and the second, once the first is done, gets its own.
void TestDatabaseFaults::twoWorkstationsRefillingAtOnceKeepTheirOwnRows() {
    Database& first = fx_->db();
    Database second;
    test::openDatabase(second, file());
    costtotal::Filter zhang;
    zhang.mode = costtotal::Mode::Cashier;
    zhang.cashier = QStringLiteral("张收");
    zhang.startDay = QStringLiteral("2026-03-01");
    zhang.endDay = QStringLiteral("2026-03-02");
    costtotal::Filter zhao = zhang;
    zhao.cashier = QStringLiteral("赵收");
    const auto rowsOf = [](ResultSet& rs) {
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            out << rs.text(i, rs.columnIndex(u"name")) + u'=' +
                       rs.money(i, rs.columnIndex(u"toatl")).toString();
        }
        out.sort();
        return out;
    };

    QString secondOutcome;
    first.setFaultHook([&](const QString& sql) {
        if (secondOutcome.isEmpty() && sql.startsWith(u"select * from mz_total")) {
            try {
                costtotal::Refill r = costtotal::refillTotals(second, zhao);
                secondOutcome = QStringLiteral("refilled: ") + rowsOf(*r.table).join(u',');
            } catch (const DbError& e) {
                secondOutcome = e.fault() == DbFault::Busy ? QStringLiteral("busy") : e.message();
            }
        }
        return false;
    });
    costtotal::Refill mine = costtotal::refillTotals(first, zhang);
    first.setFaultHook({});
    QCOMPARE(secondOutcome, QStringLiteral("busy"));
    QCOMPARE(rowsOf(*mine.table), QStringList({"化验费=33.33", "检查费=80.00", "西药费=12.30"}));
    QCOMPARE(mine.total.toString(2), QStringLiteral("125.63"));

    costtotal::Refill theirs = costtotal::refillTotals(second, zhao);
    QCOMPARE(rowsOf(*theirs.table), QStringList({"检查费=0.00", "西药费=0.10", "西药费=5.50"}));
    QCOMPARE(totalsTable(first), QStringList({"检查费=0.00", "西药费=0.10", "西药费=5.50"}));
}

QTEST_MAIN(TestDatabaseFaults)
#include "tst_databasefaults.moc"
