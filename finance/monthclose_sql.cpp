/*
 * Builds the month-end close. For one month it asks each income, pharmacy and warehouse window's
 * own statement or procedure for its figure. Figures that should match are paired into CloseLines,
 * each with both amounts, their difference, a verdict and, for each side, a LinesRequest. That
 * request names the detail statement, the column to sum and the figure the sum should reach.
 * closeMonth fixes the order of the lines: outpatient income against four windows, settled
 * inpatient income against three, each pharmacy's stock balance and carry-forward, the warehouse's
 * issues per pharmacy, then the consumption table. mustAgree marks any nonzero difference;
 * byDefinition replaces that verdict with a reason. queryUnit lists the statements built here for
 * a sample month.
 */
#include "finance/monthclose_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "db/resultset.h"
#include "finance/consumption_sql.h"
#include "inpatient/inpatientcrosstab_sql.h"
#include "inpatient/settledincome_sql.h"
#include "outpatient/cashiertakings_sql.h"
#include "outpatient/costtotal_sql.h"
#include "outpatient/doctorincome_sql.h"
#include "outpatient/outpatientcrosstab_sql.h"
#include "outpatient/prescriptioncharges_sql.h"
#include "pharmacy/monthlysales_sql.h"
#include "warehouse/warehousestats_sql.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace orbista::monthclose {

namespace {

// One side of a pair: the window's figure and the lines behind it.
struct Figure {
    // The window's name, shown under 报表甲 or 报表乙.
    QString name;
    // The figure as the window computes it; the pair's difference is the left amount less the
    // right.
    Money amount;
    // What a double-click on this side opens, carrying this figure to check the lines' sum
    // against.
    LinesRequest lines;
};

// The period of the month, as the windows take it.
struct Month {
    // The 1st of the month; monthFrom derives the other members from it.
    QDate first;
    QString start;  // "yyyy-mm-dd"
    // The last day, inclusive: the 1st of the next month less one day, so 28 to 31 days are
    // covered.
    QString end;
    // The month key under which yf_jc stores opening balances (jcmonth).
    QString text;  // "yyyy-mm"
};

Month monthFrom(QDate day) {
    // Any day of a month gives the same Month.
    const QDate first(day.year(), day.month(), 1);
    return {first, first.toString(QStringLiteral("yyyy-MM-dd")),
            first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")),
            first.toString(QStringLiteral("yyyy-MM"))};
}

// The first day after the month, the bound of statements comparing moments.
QString dayAfter(const Month& m) {
    // Exclusive bound: statements comparing moments use < this day, so anything late on the last
    // day still counts, which a <= against the last day's date would lose after its midnight.
    return m.first.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
}

// decimals is 2 unless given; the cashier takings pass 1.
LinesRequest linesOf(const QString& title, Statement lines, const QString& amountColumn,
                     Money figure, int decimals = 2) {
    return {title, std::move(lines), amountColumn, figure, decimals};
}

// Sums one money column by row index without moving the cursor; an empty set gives a
// default-constructed Money.
Money columnSum(ResultSet& rows, QStringView column) {
    Money sum;
    const int index = rows.columnIndex(column);
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        sum += rows.money(row, index);
    }
    return sum;
}

// A pair that must agree: any difference is a discrepancy.
CloseLine mustAgree(const QString& label, Figure left, Figure right) {
    // Positive when the left window counts more than the right.
    const Money difference = left.amount - right.amount;
    return {label,
            left.name,
            left.amount,
            right.name,
            right.amount,
            difference,
            difference.isZero() ? kAgree : kDiffer,
            std::move(left.lines),
            std::move(right.lines)};
}

// A pair whose windows count differently by their own rules: shown with the reason.
CloseLine byDefinition(const QString& label, Figure left, Figure right, const QString& why) {
    // Only a nonzero difference gets the reason; a pair that matches keeps the plain agree
    // verdict.
    CloseLine line = mustAgree(label, std::move(left), std::move(right));
    if (!line.difference.isZero()) {
        line.verdict = kByDefinition + why;
    }
    return line;
}

// --- outpatient income ---

Statement monthCharges(const Month& m, const QString& extra = {}) {
    // Every column is selected so the lines view shows whole charges; extra is appended verbatim
    // after the day range, so it must begin with " and" and may end in an order by.
    return QStringLiteral("select * from mz_cost where ") +
           dayRange(QStringLiteral("fydate"), m.start, m.end) + extra;
}

// The income statistics, whole-hospital mode: its fee-item totals cover every charge.
Figure outpatientIncome(Database& db, const Month& m) {
    costtotal::Filter filter;
    filter.mode = costtotal::Mode::Whole;
    filter.startDay = m.start;
    filter.endDay = m.end;
    // In whole-hospital mode the grouped totals' coun column, summed, is the outpatient income
    // figure.
    auto groups = db.query(costtotal::groupedTotals(filter));
    const Money total = columnSum(*groups, u"coun");
    costtotal::Filter everyCharge = filter;
    // The lines behind the figure use the same period's charge rows in department mode; the lines
    // view sums their fyprice.
    everyCharge.mode = costtotal::Mode::Department;
    return {QStringLiteral("门诊收入统计"), total,
            linesOf(QStringLiteral("门诊收入统计 · 合计"), costtotal::chargeRows(everyCharge),
                    QStringLiteral("fyprice"), total)};
}

Figure cashierTakings(Database& db, const Month& m) {
    // Every cashier (an empty first member), from midnight of the 1st to 23:59:59 of the last day.
    const cashiertakings::Filter filter{
        {},
        QDateTime(m.first, QTime(0, 0)),
        QDateTime(m.first.addMonths(1).addDays(-1), QTime(23, 59, 59))};
    auto rows = cashiertakings::run(db, filter);
    const Money total = columnSum(*rows, u"COLUMN1");
    return {QStringLiteral("收费员收款统计"), total,
            linesOf(QStringLiteral("收费员收款统计 · 全部收费员"),
                    cashiertakings::takingsByFee(filter.cashier, filter.start, filter.end),
                    QStringLiteral("COLUMN1"), total, 1)};
}

Figure outpatientCrossTab(Database& db, const Month& m) {
    // The department crosstab procedure; its total column, summed over every row, is the figure.
    auto rows =
        outpatientcrosstab::callProcedure(db, outpatientcrosstab::By::Department, m.start, m.end);
    const Money total = columnSum(*rows, u"total");
    return {QStringLiteral("门诊科室收入统计"), total,
            linesOf(QStringLiteral("门诊科室收入统计 · 合计"),
                    doctorincome::charges({}, m.start, m.end), QStringLiteral("fyprice"), total)};
}

Figure doctorIncome(Database& db, const Month& m) {
    const auto summary = doctorincome::runSummary(db, {{}, m.start, m.end});
    // A summary without a total reads as a default Money rather than failing.
    const Money total = summary.total.value_or(Money());
    return {QStringLiteral("门诊医生收入统计"), total,
            linesOf(QStringLiteral("门诊医生收入统计 · 合计"),
                    doctorincome::charges({}, m.start, m.end), QStringLiteral("fyprice"), total)};
}

// Every site that charged in the month, once each; rows with a null site are dropped.
Statement chargingSites(const Month& m) {
    return QStringLiteral("select distinct depa from mz_cost where ") +
           dayRange(QStringLiteral("fydate"), m.start, m.end) +
           QStringLiteral(" and depa is not null order by depa");
}

// Prescription and other charges of every site (depa) that charged in the month: the window
// shows one site's at a time.
Figure prescriptionCharges(Database& db, const Month& m) {
    // The window shows one site at a time, so this figure sums both kinds over every site that
    // charged in the month. Charges with a null depa belong to no site and are not counted here.
    auto sites = db.query(chargingSites(m));
    Money total;
    const int n = sites->recordCount();
    for (int row = 0; row < n; ++row) {
        for (auto kind :
             {prescriptioncharges::Kind::Prescription, prescriptioncharges::Kind::Other}) {
            auto charges =
                prescriptioncharges::run(db, {kind, m.start, m.end, sites->text(row, 0)});
            // A site and kind with no total add nothing.
            total += prescriptioncharges::totalOf(*charges).value_or(Money());
        }
    }
    return {QStringLiteral("处方+非处方收费"), total,
            linesOf(QStringLiteral("处方+非处方收费 · 各收费点"),
                    monthCharges(m, QStringLiteral(" and type_flag in ('0','1') and depa is not "
                                                   "null order by depa,code")),
                    QStringLiteral("fyprice"), total)};
}

// --- inpatient settled income ---

Statement zyLines(const Month& m, bool settledOnly) {
    // fytotal gives each line its amount as fynum × fyprice, a missing count or price reading as
    // 0, for the lines view to sum.
    Statement s{QStringLiteral("select *, isnull(fynum,0)*isnull(fyprice,0) as fytotal from "
                               "zy_cost where "),
                {}};
    if (settledOnly) {
        // With settledOnly, only lines whose fystatus is '已结' are kept.
        s = s + QStringLiteral("fystatus='已结' and ");
    }
    // jzdate is bounded through dayRange's char20 day form.
    return s + dayRange(QStringLiteral("jzdate"), m.start, m.end, DayForm::char20()) +
           QStringLiteral(" order by jzdate,code");
}

// The settled-income window's two figures, its income totals and its line sum, which closeMonth
// compares with each other.
struct Settled {
    Figure income;
    Figure lines;
};

Settled settledIncome(Database& db, const Month& m) {
    auto outcome = settledincome::run(db, {std::nullopt, m.start, m.end});
    // The window's lines carry no amount column, so fytotal is added to them as fynum × fyprice
    // before summing.
    outcome.lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    const Money lineSum = columnSum(*outcome.lines, u"fytotal");
    // Without a totals set the income reads as a default Money, so any nonzero line sum shows as a
    // discrepancy.
    const Money income = outcome.totals ? columnSum(*outcome.totals, u"shouru_sum") : Money();
    return {{QStringLiteral("住院结算收入"), income,
             linesOf(QStringLiteral("住院结算收入 · 合计"), zyLines(m, true),
                     QStringLiteral("fytotal"), income)},
            {QStringLiteral("已结费用明细"), lineSum,
             linesOf(QStringLiteral("已结费用明细"), zyLines(m, true), QStringLiteral("fytotal"),
                     lineSum)}};
}

Figure inpatientCrossTab(Database& db, const Month& m, inpatientcrosstab::By by) {
    auto rows = inpatientcrosstab::callProcedure(db, by, m.start, m.end);
    const Money total = columnSum(*rows, u"total");
    const QString name = by == inpatientcrosstab::By::Department
                             ? QStringLiteral("住院部门收入统计")
                             : QStringLiteral("住院医生收入统计");
    // Both crosstab modes open the month's inpatient lines settled or not, ordered by jzdate and
    // code.
    return {name, total,
            linesOf(name + QStringLiteral(" · 合计"), zyLines(m, false), QStringLiteral("fytotal"),
                    total)};
}

QString sideName(monthlysales::Side side) {
    return side == monthlysales::Side::Western ? QStringLiteral("西药") : QStringLiteral("中药");
}

// The month's opening balance and movements of a pharmacy's side, each signed as the
// statement counts it: their sum is its closing stock.
Statement movementLines(const QString& code, monthlysales::Side side, const Month& m) {
    // The exclusive upper bound shared by all three movements.
    const QString after = dayAfter(m);
    const QString styles = monthlysales::sideCondition(side);
    const auto movement = [&](const QString& source, const QString& amount, const QString& table,
                              const QString& day, const QString& extra, int n) {
        // The movements are numbered 1 to 3, and each gets its own placeholders (:d1, :f1, :t1 and
        // so on), so the unioned statement's parameters never collide.
        const QString depa = QStringLiteral(":d%1").arg(n);
        const QString from = QStringLiteral(":f%1").arg(n);
        const QString to = QStringLiteral(":t%1").arg(n);
        return Statement{
            QStringLiteral("select '%1' as source, convert(char(10),%4,20) as day, %2 as amount "
                           "from %3 where depa=%5 and %4>=%6 and %4<%7 and %8%9")
                .arg(source, amount, table, day, depa, from, to, styles, extra),
            {{depa, code}, {from, m.start}, {to, after}}};
    };
    // The opening balance comes first; its day column holds the month text rather than a date.
    Statement s{QStringLiteral("select '期初' as source, jcmonth as day, jcmoney as amount from "
                               "yf_jc where depa=:jd and jcmonth=:jm and ") +
                    styles,
                {{QStringLiteral(":jd"), code}, {QStringLiteral(":jm"), m.text}}};
    // Receipts count positive, and only from the four listed sources.
    s += QStringLiteral(" union all ") +
         movement(QStringLiteral("入库"), QStringLiteral("isnull(lsprice,0)*isnull(num,0)"),
                  QStringLiteral("yf_rk"), QStringLiteral("rkdate"),
                  QStringLiteral(" and source in (N'药库',N'制剂',N'调剂',N'病人退药')"), 1);
    // Sales and losses are negated, so the rows sum to opening + received − sold − lost, the left
    // figure of the balance line.
    s += QStringLiteral(" union all ") +
         movement(QStringLiteral("销售"), QStringLiteral("-isnull(fyprice,0)*isnull(fynum,0)"),
                  QStringLiteral("mz_ypout_x"), QStringLiteral("fydate"), {}, 2);
    s += QStringLiteral(" union all ") +
         movement(QStringLiteral("报损"), QStringLiteral("-isnull(lsprice,0)*isnull(num,0)"),
                  QStringLiteral("yf_bs"), QStringLiteral("bsdate"), {}, 3);
    return s;
}

// The opening balances the given month stored for one side of a pharmacy.
Statement openingLines(const QString& code, monthlysales::Side side, const QString& month) {
    return {QStringLiteral("select * from yf_jc where depa=:a1 and jcmonth=:a2 and ") +
                monthlysales::sideCondition(side),
            {{QStringLiteral(":a1"), code}, {QStringLiteral(":a2"), month}}};
}

// Any balance row of the pharmacy for the month, whichever side.
Statement balancesOf(const QString& code, const QString& month) {
    return {QStringLiteral("select depa from yf_jc where depa=:a1 and jcmonth=:a2"),
            {{QStringLiteral(":a1"), code}, {QStringLiteral(":a2"), month}}};
}

// Whether the month's opening balances of the pharmacy are written (carried forward) yet.
bool carriedInto(Database& db, const QString& code, const QString& month) {
    // Because balancesOf ignores the side, balances written for either side count as carried for
    // both.
    return !db.query(balancesOf(code, month))->isEmpty();
}

struct SalesFigures {
    // The summary's opening, receipts, sales, losses and closing stock.
    Money opening, received, sold, lost, closing;
};

SalesFigures salesStatement(Database& db, monthlysales::Side side, const Month& m,
                            const QString& code) {
    auto row = monthlysales::summary(db, side, m.start, m.end, code);
    SalesFigures s;
    // A pharmacy with no summary row reads as default amounts on every field.
    if (row->isEmpty()) {
        return s;
    }
    row->first();
    s.opening = row->money(u"jine1");
    // Receipts are the sum of four columns, jine2 to jine5.
    for (const char* column : {"jine2", "jine3", "jine4", "jine5"}) {
        s.received += row->money(QString::fromLatin1(column));
    }
    s.sold = row->money(u"jine7");
    s.lost = row->money(u"bs_yuan");
    // The closing stock is jine8 on the Western side and jine10 on the Chinese side.
    s.closing = row->money(side == monthlysales::Side::Western ? u"jine8" : u"jine10");
    return s;
}

void pharmacyLines(Database& db, const Month& m, QList<CloseLine>& lines) {
    // The following month, whose opening balances the carry-forward line checks.
    const Month next = monthFrom(m.first.addMonths(1));
    for (auto side : {monthlysales::Side::Western, monthlysales::Side::Chinese}) {
        for (const monthlysales::Pharmacy& p : monthlysales::pharmaciesOf(side)) {
            const QString who = p.name + u' ' + sideName(side);
            const SalesFigures now = salesStatement(db, side, m, p.code);
            // For example, opening 1000 + received 500 − sold 300 − lost 20 gives 1180, which must
            // equal the summary's closing.
            const Money moved = now.opening + now.received - now.sold - now.lost;
            // The same movement statement opens behind the balance line and the closing side of
            // the carry-forward line.
            const Statement movements = movementLines(p.code, side, m);
            lines << mustAgree(who + QStringLiteral(" 进销存平衡"),
                               {QStringLiteral("期初+入库−销售−报损"), moved,
                                linesOf(who + QStringLiteral(" · 本月进销存"), movements,
                                        QStringLiteral("amount"), moved)},
                               {QStringLiteral("月销售统计期末"), now.closing,
                                linesOf(who + QStringLiteral(" · 本月进销存"), movements,
                                        QStringLiteral("amount"), now.closing)});
            const SalesFigures after = salesStatement(db, side, next, p.code);
            Figure closing{QStringLiteral("本月期末"), now.closing,
                           linesOf(who + QStringLiteral(" · 本月进销存"), movements,
                                   QStringLiteral("amount"), now.closing)};
            Figure opening{
                QStringLiteral("次月期初"), after.opening,
                linesOf(who + QStringLiteral(" · 次月期初"), openingLines(p.code, side, next.text),
                        QStringLiteral("jcmoney"), after.opening)};
            const QString label = who + QStringLiteral(" 次月期初");
            // Until the next month's balances are written, a gap between this closing and the next
            // opening is shown with the reason 次月尚未结转 instead of the differ verdict.
            if (carriedInto(db, p.code, next.text)) {
                lines << mustAgree(label, std::move(closing), std::move(opening));
            } else {
                lines << byDefinition(label, std::move(closing), std::move(opening),
                                      QStringLiteral("次月尚未结转"));
            }
        }
    }
}

// --- the warehouse's issues to each pharmacy ---

Statement issueLines(const QString& pharmacyName, const Month& m) {
    return {QStringLiteral("select * from yp_xy_out where depa_name=:a1 and ckdate>=:a2 and "
                           "ckdate<:a3 order by ckdate"),
            {{QStringLiteral(":a1"), pharmacyName},
             {QStringLiteral(":a2"), m.start},
             {QStringLiteral(":a3"), dayAfter(m)}}};
}

Statement receiptLines(const QString& code, const Month& m) {
    return {QStringLiteral("select *, isnull(lsprice,0)*isnull(num,0) as amount from yf_rk where "
                           "depa=:a1 and source=N'药库' and rkdate>=:a2 and rkdate<:a3 order by "
                           "rkdate"),
            {{QStringLiteral(":a1"), code},
             {QStringLiteral(":a2"), m.start},
             {QStringLiteral(":a3"), dayAfter(m)}}};
}

void warehouseLines(Database& db, const Month& m, QList<CloseLine>& lines) {
    using warehousestats::Statistic;
    // The warehouse's drug issues over the month, for every receiver.
    auto issued = warehousestats::statistics(db, Statistic::DrugIssues, m.start, m.end, {}, {});
    QMap<QString, Money> issuedTo;
    for (issued->first(); !issued->eof(); issued->next()) {
        // Issues are summed by the receiving pharmacy's name (depa_name).
        issuedTo[issued->text(u"depa_name")] += issued->money(u"lsmoney");
    }
    // A pharmacy's receipts from the warehouse on both sides of its statements: the warehouse
    // issues it patent medicine (the Chinese side) whichever side its window lists.
    QMap<QString, QString> codes;  // name → code, each pharmacy once
    QMap<QString, Money> received;
    for (auto listed : {monthlysales::Side::Western, monthlysales::Side::Chinese}) {
        for (const monthlysales::Pharmacy& p : monthlysales::pharmaciesOf(listed)) {
            // A pharmacy listed on both sides is counted once, under the code it was first met
            // with.
            if (codes.contains(p.name)) {
                continue;
            }
            codes[p.name] = p.code;
            for (auto side : {monthlysales::Side::Western, monthlysales::Side::Chinese}) {
                auto row = monthlysales::summary(db, side, m.start, m.end, p.code);
                if (!row->isEmpty()) {
                    row->first();
                    // jine2 is added from the summary of each side, not only the side where the
                    // pharmacy was listed.
                    received[p.name] += row->money(u"jine2");
                }
            }
        }
    }
    QList<QPair<QString, QString>> byCode;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        byCode.append({it.value(), it.key()});
    }
    // The pairs are (code, name), so the lines come out ordered by pharmacy code.
    std::sort(byCode.begin(), byCode.end());
    for (const auto& [code, name] : byCode) {
        // A listed pharmacy the warehouse issued nothing to reads as zero; issues to a name not
        // listed as a pharmacy appear in no line.
        const Money out = issuedTo.value(name);
        const Money in = received.value(name);
        lines << mustAgree(QStringLiteral("药库出库→") + name,
                           {QStringLiteral("药库出库统计"), out,
                            linesOf(QStringLiteral("药库出库统计 · ") + name, issueLines(name, m),
                                    QStringLiteral("lsmoney"), out)},
                           {QStringLiteral("药房药库入库"), in,
                            linesOf(name + QStringLiteral(" · 药库入库"), receiptLines(code, m),
                                    QStringLiteral("amount"), in)});
    }
}

// --- the prescription consumption table ---

CloseLine consumptionLine(Database& db, const Month& m, const Figure& income) {
    // The department pattern of the 系统管理员 grade and the goods pattern of an empty class, which
    // goodsPatternFor turns into every kind ("%").
    auto days = consumption::dailyConsumption(
        db, m.start, m.end, consumption::departmentPatternFor(QStringLiteral("系统管理员")),
        consumption::goodsPatternFor({}));
    Money consumed;
    // Only the outpatient columns: the three payer classes' prescription amounts plus service
    // charges.
    for (const char* column : {"mz_cf_fee1", "mz_cf_fee2", "mz_cf_fee3", "mz_zl_fee"}) {
        consumed += columnSum(*days, QString::fromLatin1(column));
    }
    // The table counts no refunded charge: the income figure less the month's refunds.
    const Statement refunded = monthCharges(m, QStringLiteral(" and tk_flag='2'"));
    auto refunds = db.query(refunded);
    // For example, income 10000 with 200 refunded gives 9800 standing charges.
    const Money standing = income.amount - columnSum(*refunds, u"fyprice");
    // The same not-refunded charges open behind both sides.
    const Statement standingLines =
        monthCharges(m, QStringLiteral(" and isnull(tk_flag,'')<>'2' order by fydate,code"));
    return mustAgree(QStringLiteral("处方消耗（门诊）"),
                     {QStringLiteral("处方消耗表 门诊合计"), consumed,
                      linesOf(QStringLiteral("处方消耗表 · 门诊"), standingLines,
                              QStringLiteral("fyprice"), consumed)},
                     {QStringLiteral("门诊收入统计−退费"), standing,
                      linesOf(QStringLiteral("门诊收入统计 · 未退费"), standingLines,
                              QStringLiteral("fyprice"), standing)});
}

}  // namespace

int discrepancies(const QList<CloseLine>& lines) {
    // A count of the lines that differs() selects.
    return static_cast<int>(std::count_if(lines.cbegin(), lines.cend(), differs));
}

QDate monthOf(const QString& text) {
    // Exactly four digits, a dash and two digits; "13" passes the pattern, but fromString then
    // gives an invalid date.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}$"));
    if (!form.match(text).hasMatch()) {
        return {};
    }
    return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

std::unique_ptr<ResultSet> sheetRows(const QList<CloseLine>& lines) {
    // One row per line in the lines' order; the window maps a grid row back to its line by this
    // index.
    QList<QVariantList> rows;
    for (const CloseLine& line : lines) {
        rows.append({line.label, line.leftName, QVariant::fromValue(line.left), line.rightName,
                     QVariant::fromValue(line.right), QVariant::fromValue(line.difference),
                     line.verdict});
    }
    return ResultSet::fromRows(
        {QStringLiteral("xiangmu"), QStringLiteral("leftname"), QStringLiteral("leftamount"),
         QStringLiteral("rightname"), QStringLiteral("rightamount"), QStringLiteral("difference"),
         QStringLiteral("verdict")},
        rows);
}

QString titleOf(QDate month) {
    // The month is not zero-padded: month 3 gives "3月".
    return QStringLiteral("月结核对 %1年%2月").arg(month.year()).arg(month.month());
}

QueryUnit queryUnit() {
    return {QStringLiteral("Tfrm_month_close"),
            [] {
                // A fixed sample month, used only to build the statement texts listed here.
                const Month m = monthFrom(QDate(2024, 3, 1));
                QStringList texts{
                    monthCharges(m, QStringLiteral(" and tk_flag='2'")).sql,
                    monthCharges(m, QStringLiteral(" and isnull(tk_flag,'')<>'2' order by "
                                                   "fydate,code"))
                        .sql,
                    monthCharges(m, QStringLiteral(" and type_flag in ('0','1') and depa is not "
                                                   "null order by depa,code"))
                        .sql,
                    zyLines(m, true).sql,
                    zyLines(m, false).sql,
                    chargingSites(m).sql,
                    balancesOf(QStringLiteral("01"), m.text).sql,
                    issueLines(QStringLiteral("一门诊西药房"), m).sql,
                    receiptLines(QStringLiteral("01"), m).sql};
                for (auto side : {monthlysales::Side::Western, monthlysales::Side::Chinese}) {
                    // Each side's movement and opening statements, built for a sample pharmacy
                    // code.
                    texts << movementLines(QStringLiteral("01"), side, m).sql
                          << openingLines(QStringLiteral("01"), side, m.text).sql;
                }
                return texts;
            },
            {},
            [](const QString& start, const QString&) {
                // Builds the month's charge statement from the period's start day, read as an ISO
                // date; the end day is ignored.
                return monthCharges(monthFrom(QDate::fromString(start, Qt::ISODate)));
            }};
}

QList<CloseLine> closeMonth(Database& db, QDate month) {
    const Month m = monthFrom(month);
    QList<CloseLine> lines;

    // Read once and used as the left figure of four lines and as the base of the consumption line.
    const Figure income = outpatientIncome(db, m);
    lines << byDefinition(QStringLiteral("门诊收入 / 收费员收款"), income, cashierTakings(db, m),
                          QStringLiteral("收款不计退费，逐项舍入到角"));
    lines << mustAgree(QStringLiteral("门诊收入 / 科室交叉表"), income, outpatientCrossTab(db, m));
    lines << mustAgree(QStringLiteral("门诊收入 / 医生收入"), income, doctorIncome(db, m));
    lines << mustAgree(QStringLiteral("门诊收入 / 处方+非处方"), income,
                       prescriptionCharges(db, m));

    // Its income is the left figure of the three inpatient lines, the last one against its own
    // line sum.
    Settled settled = settledIncome(db, m);
    lines << mustAgree(QStringLiteral("住院结算收入 / 部门收入"), settled.income,
                       inpatientCrossTab(db, m, inpatientcrosstab::By::Department));
    lines << mustAgree(QStringLiteral("住院结算收入 / 医生收入"), settled.income,
                       inpatientCrossTab(db, m, inpatientcrosstab::By::Doctor));
    lines << mustAgree(QStringLiteral("住院结算收入 / 已结费用明细"), settled.income,
                       settled.lines);

    // The pharmacy and warehouse lines are appended in place after the income lines, and the
    // consumption line comes last.
    pharmacyLines(db, m, lines);
    warehouseLines(db, m, lines);
    lines << consumptionLine(db, m, income);
    return lines;
}

}  // namespace orbista::monthclose
