/*
 * PharmacyDesk keeps, for each pharmacy in kRanges order, a shelf of catalogue items with a
 * reorder level, chosen once in the constructor. simulate is then called once per day and writes
 * losses, stock-takes and receipts through the writers, each day drawing from a generator derived
 * from the seed and the day index. finish writes the closing stock against each shelf's alarm.
 * restockAndBalance is static and works on the database after all rows are written, copying
 * warehouse issues into receipts and deriving monthly opening balances.
 */
#include "demodata/pharmacydesk.h"

#include "db/database.h"
#include "demodata/stockbatch.h"

#include <QMap>

namespace orbista::demo {

namespace {

constexpr std::uint64_t kPharmacyStream = 0x5946;  // "YF"

// What each pharmacy keeps, as a share of each kind of goods (percent).
struct Range {
    int western, patent, herbal, material;
};
constexpr Range kRanges[] = {
    {100, 100, 0, 0},      // 一门诊西药房
    {0, 60, 100, 0},       // 一门诊中药房
    {70, 80, 0, 0},        // 二门诊西药房
    {0, 0, 80, 0},         // 二门诊中药房
    {50, 50, 50, 0},       // 三门诊药房
    {100, 100, 100, 100},  // 住院部药房
};

// Low-value goods are skipped before this is asked, so the default branch only serves material.
int shareOf(const Range& range, GoodsKind kind) {
    switch (kind) {
        case GoodsKind::Western:
            return range.western;
        case GoodsKind::Patent:
            return range.patent;
        case GoodsKind::Herbal:
            return range.herbal;
        default:
            return range.material;
    }
}

const char* lossReason(Rng& rng, bool expired) {
    if (expired) {
        return "过期失效";
    }
    // "破损" takes two of the six entries, which makes it the most frequent reason for a loss that
    // is not expired.
    return rng.pick({"破损", "破损", "霉变", "受潮", "盘亏", "包装破损"});
}

}  // namespace

// Each writer gets its column list here, and every row written later must supply its values in
// exactly that order. The shelves are drawn from a generator keyed only by the seed, not by a day,
// so the same seed always gives the same shelves.
PharmacyDesk::PharmacyDesk(WriterSet& writers, const ReferenceCatalog& catalog, std::uint64_t seed)
    : catalog_(catalog),
      seed_(seed),
      stock_(writers.make("yf_kucun_total", {"ypcode", "depa", "total_num", "alarm_num"})),
      losses_(
          writers.make("yf_bs", {"style", "depa", "bsdate", "ypcode", "pinming", "danwei", "guige",
                                 "num", "lsprice", "pfprice", "ph", "address", "ypyxq", "ypbigtype",
                                 "yptype", "bs_reason", "recman", "pym", "yp_style"})),
      counts_(
          writers.make("yf_pc", {"style", "depa", "ypbigtype", "ypcode", "ypname", "ypunit", "ypgg",
                                 "ph", "address", "ypyxq", "zmcount", "pccount", "lsprice",
                                 "pfprice", "pcdate", "memo", "recman", "pym", "status"})),
      receipts_(writers.make("yf_rk", {"depa", "rkdate", "rkcode", "source", "ypcode", "ypname",
                                       "yp_style", "num", "lsprice", "recman"})) {
    Rng rng = Rng::derive(seed_, kPharmacyStream);
    for (const Range& range : kRanges) {
        std::vector<Shelf> shelf;
        for (std::size_t i = 0; i < catalog.drugs.size(); ++i) {
            const Drug& drug = catalog.drugs[i];
            // A share of 100 stocks every item of that kind and 0 stocks none. For example, with a
            // share of 60, any draw of 60 to 99 skips the item.
            if (drug.kind == GoodsKind::LowValue || rng.below(100) >= shareOf(range, drug.kind)) {
                continue;
            }
            // Herbal levels are in hundreds, for example a draw of 7 gives 700; materials are in
            // tens; the rest are in fives.
            const int alarm = drug.kind == GoodsKind::Herbal     ? rng.between(5, 30) * 100
                              : drug.kind == GoodsKind::Material ? rng.between(5, 20) * 10
                                                                 : rng.between(2, 10) * 5;
            shelf.push_back({static_cast<int>(i), alarm});
        }
        shelves_.push_back(std::move(shelf));
    }
}

// The pharmacy index selects its staff list in the catalogue, and the returned name is a reference
// into the catalogue's operator list.
const std::string& PharmacyDesk::dispenser(Rng& rng, std::size_t pharmacy) const {
    const auto& staff = catalog_.pharmacyStaff[pharmacy];
    return catalog_.op(staff[static_cast<std::size_t>(rng.below(static_cast<int>(staff.size())))])
        .name;
}

int PharmacyDesk::typicalStock(Rng& rng, const Shelf& shelf) const {
    // The result is the alarm level times 1.2 to 6.0, with integer division: alarm 50 and a draw
    // of 12 give 60.
    return shelf.alarm * rng.between(12, 60) / 10;
}

void PharmacyDesk::simulate(const DemoDay& day) {
    // The stream is keyed by day.index + 1, so no daily generator shares its key with the
    // constructor's generator.
    Rng rng = Rng::derive(seed_, kPharmacyStream, static_cast<std::uint64_t>(day.index) + 1);
    for (std::size_t pharmacy = 0; pharmacy < shelves_.size(); ++pharmacy) {
        // The first pharmacy writes something off every tenth day at least.
        const bool due = pharmacy == 0 && day.index % 10 == 3;
        if (due || rng.chance(0.06)) {
            writeLoss(rng, day, pharmacy);
        }
        // Each pharmacy counts its stock once a month, on its own day.
        if ((day.index + 5 * static_cast<int>(pharmacy)) % 30 == 4) {
            writeStockTake(rng, day, pharmacy);
        }
        // Treating the last shelf as the inpatient pharmacy relies on that row coming last in
        // kRanges.
        if (pharmacy + 1 == shelves_.size()) {
            continue;  // the inpatient pharmacy's receipts are not the outpatient statements'
        }
        // Patients bring drugs back most days; preparations and transfers now and then.
        if (rng.chance(0.5)) {
            writeReceipt(rng, day, pharmacy, "病人退药");
        }
        // Each pharmacy receives preparations every fourteen days, on the days whose index mod 14
        // equals its own number.
        if (day.index % 14 == static_cast<int>(pharmacy)) {
            writeReceipt(rng, day, pharmacy, "制剂");
        }
        if (rng.chance(0.05)) {
            writeReceipt(rng, day, pharmacy, "调剂");
        }
    }
}

void PharmacyDesk::writeLoss(Rng& rng, const DemoDay& day, std::size_t pharmacy) {
    const auto& shelf = shelves_[pharmacy];
    // The lost item is drawn from this pharmacy's own shelf, so only goods it stocks are written
    // off.
    const Shelf& item = shelf[static_cast<std::size_t>(rng.below(static_cast<int>(shelf.size())))];
    const Drug& drug = catalog_.drug(item.drug);
    const bool expired = rng.chance(0.3);
    // Three losses in ten are expired stock with an expired batch; the rest use a recent batch and
    // a reason from lossReason.
    const StockBatch batch = expired ? expiredBatch(rng, day) : recentBatch(rng, day);
    const int quantity =
        drug.kind == GoodsKind::Herbal ? rng.between(1, 20) * 50 : rng.between(1, 10);
    losses_.text("01")
        .text(pharmacies()[pharmacy].code)
        .text(day.at(rng.between(hours(16), hours(17, 30))))
        .text(drug.code)
        .text(drug.name)
        .text(drug.unit)
        .text(drug.strength)
        .integer(quantity)
        .money(drug.retail)
        .money(drug.wholesale)
        .text(batch.number)
        .text(drug.origin)
        .integer(batch.expiry)
        .text(drug.bigType)
        .text(drug.form)
        .text(lossReason(rng, expired))
        .text(dispenser(rng, pharmacy))
        .text(drug.pym)
        .text(goodsStyle(drug.kind))
        .row();
}

// Writes one row for every item on the shelf. A single counter and a single time of 17:00 cover
// the whole count.
void PharmacyDesk::writeStockTake(Rng& rng, const DemoDay& day, std::size_t pharmacy) {
    const std::string when = day.at(hours(17));
    const std::string& counter = dispenser(rng, pharmacy);
    for (const Shelf& item : shelves_[pharmacy]) {
        const Drug& drug = catalog_.drug(item.drug);
        const int book = typicalStock(rng, item);
        int counted = book;
        const char* memo = "";
        // One item in twenty is counted off its book figure, clamped at zero. For example, book 60
        // with a draw of +3 is counted as 63, marked "盘盈". A draw of 0 leaves the memo empty.
        if (rng.chance(0.05)) {
            counted = std::max(0, book + rng.between(-5, 5));
            memo = counted > book ? "盘盈" : counted < book ? "盘亏" : "";
        }
        const StockBatch batch = recentBatch(rng, day);
        counts_.text("01")
            .text(pharmacies()[pharmacy].code)
            .text(drug.bigType)
            .text(drug.code)
            .text(drug.name)
            .text(drug.unit)
            .text(drug.strength)
            .text(batch.number)
            .text(drug.origin)
            .integer(batch.expiry)
            .integer(book)
            .integer(counted)
            .money(drug.retail)
            .money(drug.wholesale)
            .text(when)
            .text(memo)
            .text(counter)
            .text(drug.pym)
            .text("1")
            .row();
    }
}

void PharmacyDesk::writeReceipt(Rng& rng, const DemoDay& day, std::size_t pharmacy,
                                const char* source) {
    const auto& shelf = shelves_[pharmacy];
    // A patient's return is a single line of one to three units at a random time between 8:00 and
    // 17:00. Other sources bring two to six lines at 10:00.
    const bool handedBack = std::string_view(source) == "病人退药";
    const int lines = handedBack ? 1 : rng.between(2, 6);
    const std::string when = day.at(handedBack ? rng.between(hours(8), hours(17)) : hours(10));
    // All lines of one receipt share its voucher code. The counter is advanced once per receipt
    // across all pharmacies of this desk, so the codes never repeat within it.
    const std::string code = serialCode("RK", nextReceipt_++, 8);
    const std::string& clerk = dispenser(rng, pharmacy);
    for (int i = 0; i < lines; ++i) {
        const Shelf& item =
            shelf[static_cast<std::size_t>(rng.below(static_cast<int>(shelf.size())))];
        const Drug& drug = catalog_.drug(item.drug);
        const int quantity = handedBack                       ? rng.between(1, 3)
                             : drug.kind == GoodsKind::Herbal ? rng.between(1, 10) * 100
                                                              : rng.between(5, 40);
        receipts_.text(pharmacies()[pharmacy].code)
            .text(when)
            .text(code)
            .text(source)
            .text(drug.code)
            .text(drug.name)
            .text(goodsStyle(drug.kind))
            .integer(quantity)
            .money(drug.retail)
            .text(clerk)
            .row();
    }
}

// This must run after the warehouse issues (yp_xy_out) and the outpatient dispensing rows are in
// the database. Each issue row is inserted into yf_rk with "药库" as both source and recorder.
void PharmacyDesk::restockAndBalance(Database& db, const QDate& lastDay) {
    const QString last = lastDay.toString(QStringLiteral("yyyy-MM-dd"));
    // What the warehouse issues to a pharmacy is what the pharmacy receives from it: the same
    // goods, quantities and retail prices, booked under the issue's moment and voucher.
    Statement issues{QStringLiteral("select depa_code, ckdate, ckcode, '药库', ypcode, ypname, "
                                    "yp_style, num, lsprice, '药库' from yp_xy_out where "
                                    "substr(ckdate,1,10) <= :last and depa_name in ("),
                     {{QStringLiteral(":last"), last}}};
    // Builds one named parameter per pharmacy (:p0, :p1, …) bound to its name, closing the IN list
    // that the insert statement below completes.
    for (std::size_t i = 0; i < pharmacies().size(); ++i) {
        const QString param = QStringLiteral(":p%1").arg(i);
        issues.sql += (i == 0 ? QString() : QStringLiteral(",")) + param;
        issues.params.append({param, QString::fromUtf8(pharmacies()[i].name)});
    }
    db.execute(QStringLiteral("insert into yf_rk (depa, rkdate, rkcode, source, ypcode, ypname, "
                              "yp_style, num, lsprice, recman) ") +
                   issues.sql + QStringLiteral(") order by ckdate, ckcode, ypcode"),
               issues.params);
    // Net movement per pharmacy, goods style and month.
    auto net = db.query(QStringLiteral(
        "select depa, yp_style, month, sum(amount) as amount from ("
        "select depa, yp_style, substr(rkdate,1,7) as month, isnull(lsprice,0)*isnull(num,0) "
        "as amount from yf_rk union all "
        "select depa, yp_style, substr(fydate,1,7), -isnull(fyprice,0)*isnull(fynum,0) "
        "from mz_ypout_x union all "
        "select depa, yp_style, substr(bsdate,1,7), -isnull(lsprice,0)*isnull(num,0) from yf_bs "
        "where depa <> '06') as m group by depa, yp_style, month order by depa, yp_style, month"));
    // QMap needs an ordering, so keys compare by department first, then by style.
    struct Key {
        QString depa, style;
        bool operator<(const Key& o) const {
            return std::tie(depa, style) < std::tie(o.depa, o.style);
        }
    };
    QMap<Key, QMap<QString, Money>> movements;
    QMap<Key, Money> sold;  // the first month's sales
    QStringList months;     // every month of the span, in order
    for (net->first(); !net->eof(); net->next()) {
        const Key key{net->text(u"depa"), net->text(u"yp_style")};
        const QString month = net->text(u"month");
        movements[key][month] = net->money(u"amount");
        if (!months.contains(month)) {
            months.append(month);
        }
    }
    // Months are "yyyy-MM" text, so sorting the strings puts them in calendar order.
    months.sort();
    // Only sales in the earliest month of mz_ypout_x feed the starting balance.
    auto firstSales = db.query(QStringLiteral(
        "select depa, yp_style, sum(isnull(fyprice,0)*isnull(fynum,0)) as amount from mz_ypout_x "
        "where substr(fydate,1,7) = (select min(substr(fydate,1,7)) from mz_ypout_x) "
        "group by depa, yp_style"));
    for (firstSales->first(); !firstSales->eof(); firstSales->next()) {
        sold[{firstSales->text(u"depa"), firstSales->text(u"yp_style")}] =
            firstSales->money(u"amount");
    }
    for (auto it = movements.cbegin(); it != movements.cend(); ++it) {
        // One and a half months' sales on the shelves, in whole yuan; a month without any
        // movement keeps the balance it opened with.
        Money balance = Money::fromYuan((sold.value(it.key()) * 3).raw() / 2 / Money::kScale);
        for (const QString& month : months) {
            db.append(QStringLiteral("yf_jc"),
                      {QStringLiteral("depa"), QStringLiteral("jcmonth"),
                       QStringLiteral("yp_style"), QStringLiteral("jcmoney")},
                      {it.key().depa, month, it.key().style, balance.toString(2)});
            // The row is appended before the month's movement is added, so each row is the balance
            // the month opens with.
            balance += it->value(month);
        }
    }
}

// Writes one yf_kucun_total row per shelf item, with the code, pharmacy, stock and alarm level. It
// uses stream kPharmacyStream + 1, separate from the daily streams.
void PharmacyDesk::finish(const DemoDay& lastDay) {
    Rng rng = Rng::derive(seed_, kPharmacyStream + 1, static_cast<std::uint64_t>(lastDay.index));
    for (std::size_t pharmacy = 0; pharmacy < shelves_.size(); ++pharmacy) {
        for (std::size_t i = 0; i < shelves_[pharmacy].size(); ++i) {
            const Shelf& item = shelves_[pharmacy][i];
            stock_.text(catalog_.drug(item.drug).code).text(pharmacies()[pharmacy].code);
            // A few items run short everywhere; the first pharmacy always has some to reorder.
            const bool goShort = rng.chance(0.08) || (pharmacy == 0 && i % 40 == 7);
            // This check comes before the shortage check, so these items get a null stock even
            // when they were due to run short.
            if (pharmacy >= 2 && pharmacy <= 4 && i % 97 == 13) {
                stock_.null();  // an item entered but never counted
            } else if (goShort) {
                // A short item holds fewer units than its alarm level, down to none.
                stock_.integer(rng.below(item.alarm));
            } else {
                stock_.integer(typicalStock(rng, item));
            }
            stock_.integer(item.alarm).row();
        }
    }
}

}  // namespace orbista::demo
