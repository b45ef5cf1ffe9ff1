/*
 * Simulates the drug warehouse day by day: opening stock, price adjustments, deliveries, issues to
 * pharmacies and departments, and loss write-offs. These become rows of yp_xy_in, yp_xy_out, yp_bs
 * and yp_tj_pd. WarehouseDesk keeps a stock count per catalogue item and a reorder queue: take()
 * lowers stock and queues an item once it drops below its low mark, and the next delivery receives
 * queued items first. simulate() should be called once per day in day order starting at index 0,
 * because only day 0 fills the opening stock.
 */
#include "demodata/warehousedesk.h"

#include "demodata/stockbatch.h"

#include <algorithm>
#include <string_view>

namespace orbista::demo {

namespace {

// Passed to Rng::derive together with the seed and the day index to give the warehouse its own
// random stream for each day.
constexpr std::uint64_t kWarehouseStream = 0x594B;  // "YK"
// Store code written for the warehouse's own lines in the stock-take table.
constexpr const char* kWarehouseStore = "08";

// The opening delivery uses entry 4 for herbs and entry 0 for everything else; later deliveries
// pick any entry at random.
constexpr const char* kSuppliers[] = {
    "国药控股四川医药股份有限公司", "华润四川医药有限公司", "重庆医药（集团）股份有限公司",
    "四川科伦医药贸易有限公司",     "成都中药饮片有限公司", "四川合纵药易购医药股份有限公司",
};

// A quantity the warehouse moves in one line, in dispensing units.
int bulkQuantity(Rng& rng, const Drug& drug, bool receiving) {
    // Deliveries are five times the size of issues. For example, a Western drug is issued in lots
    // of 20 to 200 units and received in lots of 100 to 1000; herbs are issued in lots of 1000 to
    // 10000.
    const int scale = receiving ? 5 : 1;
    switch (drug.kind) {
        case GoodsKind::Herbal:
            return rng.between(2, 20) * 500 * scale;
        case GoodsKind::Material:
        case GoodsKind::LowValue:
            return rng.between(5, 40) * 10 * scale;
        default:
            return rng.between(2, 20) * 10 * scale;
    }
}

// Below this the warehouse orders the item again: a few of its larger issues.
int lowMark(const Drug& drug) {
    // Each mark is two of the item's largest issues, for example 400 against at most 200 for
    // ordinary drugs.
    switch (drug.kind) {
        case GoodsKind::Herbal:
            return 20000;
        case GoodsKind::Material:
        case GoodsKind::LowValue:
            return 800;
        default:
            return 400;
    }
}

// Old price of an item whose price has just changed to `price`: 5 to 20 per cent either way.
Cents previousPrice(Rng& rng, Cents price) {
    // For example, a price of 1000 with -15 per cent gives 850. Integer division can leave a small
    // price unchanged, such as 5 at +5 per cent, and that case becomes price + 1 so the old price
    // always differs. The result is never below 1.
    const int percent = rng.between(5, 20) * (rng.chance(0.5) ? 1 : -1);
    const Cents old = price * (100 + percent) / 100;
    return old == price ? price + 1 : std::max<Cents>(old, 1);
}

// The goods, quantity, values and batch of a receipt or issue line, in the columns both
// warehouse tables share.
TableWriter& goodsColumns(TableWriter& line, const Drug& drug, int quantity,
                          const StockBatch& batch) {
    // Money columns are the unit prices and then those prices multiplied by the quantity. The
    // batch expiry binds as its yyyymmdd integer.
    return line.text(drug.code)
        .text(drug.name)
        .text(drug.pym)
        .text(drug.strength)
        .text(drug.unit)
        .text(drug.bigType)
        .text(goodsKindName(drug.kind))
        .text(goodsStyle(drug.kind))
        .integer(quantity)
        .money(drug.wholesale)
        .money(drug.retail)
        .money(drug.wholesale * quantity)
        .money(drug.retail * quantity)
        .text(batch.number)
        .integer(batch.expiry)
        .text(drug.origin);
}

}  // namespace

// Each column list must match the order of the chained binds in the method that fills that table.
// Stock starts at zero for every catalogue item, with nothing on order, until the opening
// delivery.
WarehouseDesk::WarehouseDesk(WriterSet& writers, const ReferenceCatalog& catalog,
                             std::uint64_t seed)
    : catalog_(catalog),
      seed_(seed),
      receipts_(writers.make(
          "yp_xy_in", {"rkdate",    "rkcode", "ypcode",  "ypname",  "yppym",   "ypgg",    "ypunit",
                       "ypbigtype", "yptype", "ypstyle", "num",     "pfprice", "lsprice", "pfmoney",
                       "lsmoney",   "ph",     "ypyxq",   "address", "ghdw",    "recman"})),
      issues_(writers.make(
          "yp_xy_out",
          {"ckdate",  "ckcode",  "depa_code", "depa_name", "ypcode",   "ypname",  "yppym",
           "ypgg",    "ypunit",  "ypbigtype", "yptype",    "yp_style", "num",     "pfprice",
           "lsprice", "pfmoney", "lsmoney",   "ph",        "ypyxq",    "address", "recman"})),
      losses_(writers.make(
          "yp_bs", {"bsdate", "ypcode", "yppym", "ypname", "ypgg", "ypunit", "ypbigtype", "ypstyle",
                    "price", "number", "ph", "address", "reason", "sale", "recman"})),
      adjustments_(writers.make(
          "yp_tj_pd", {"depa",      "pd_date",    "yp_style",   "ypcode",     "pym",
                       "pinming",   "guige",      "danwei",     "ypbigtype",  "yptype",
                       "num",       "p_oldprice", "p_oldjine",  "p_newprice", "p_newjine",
                       "p_zen",     "p_jian",     "l_oldprice", "l_oldjine",  "l_newprice",
                       "l_newjine", "l_zen",      "l_jian",     "j_zen",      "j_jian"})),
      stock_(catalog.drugs.size(), 0),
      onOrder_(catalog.drugs.size(), false) {}

// Picks one warehouse keeper at random; the catalogue must have at least one.
const std::string& WarehouseDesk::keeper(Rng& rng) const {
    const auto& keepers = catalog_.warehouseKeepers;
    return catalog_
        .op(keepers[static_cast<std::size_t>(rng.below(static_cast<int>(keepers.size())))])
        .name;
}

// The weights follow the order of pools. With drugsOnly, herbs, materials and low-value goods have
// zero weight. Patent injections are not among the pools.
int WarehouseDesk::anyGoods(Rng& rng, bool drugsOnly) const {
    const std::vector<int>* pools[] = {&catalog_.westernOral,   &catalog_.westernInjections,
                                       &catalog_.infusionBases, &catalog_.patentOral,
                                       &catalog_.herbs,         &catalog_.materials,
                                       &catalog_.lowValue};
    const int pool = drugsOnly ? rng.weighted({30, 15, 10, 20, 0, 0, 0})
                               : rng.weighted({30, 15, 10, 20, 20, 10, 5});
    return pickPopular(rng, *pools[pool]);
}

int WarehouseDesk::heldGoods(Rng& rng, bool drugsOnly) const {
    // Gives up after eight draws that all land on items with no stock and returns -1, which every
    // caller must check.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int item = anyGoods(rng, drugsOnly);
        if (stock_[static_cast<std::size_t>(item)] > 0) {
            return item;
        }
    }
    return -1;
}

int WarehouseDesk::take(int item, int wanted) {
    const auto index = static_cast<std::size_t>(item);
    // Never takes more than is held, so it returns 0 when the item is out. onOrder_ makes sure an
    // item enters the reorder queue only once until a delivery clears it.
    const int taken = std::min(wanted, stock_[index]);
    stock_[index] -= taken;
    if (stock_[index] < lowMark(catalog_.drug(item)) && !onOrder_[index]) {
        onOrder_[index] = true;
        reorder_.push_back(item);
    }
    return taken;
}

void WarehouseDesk::simulate(const DemoDay& day) {
    // Each day's draws come from a fresh stream, so one day's random sequence does not depend on
    // how many draws earlier days made.
    Rng rng = Rng::derive(seed_, kWarehouseStream, static_cast<std::uint64_t>(day.index));
    if (day.index == 0) {
        openingDelivery(rng, day);
    }
    // Prices change before the day's work starts, so the stock-take counts the stock the
    // previous day left.
    if (day.index % 45 == 2) {
        // Runs on days 2, 47, 92 and so on, always before that day's deliveries and issues.
        adjustPrices(rng, day);
    }
    // Deliveries come every third day, issues every day but Sunday.
    if (day.index % 3 == 1) {
        const int vouchers = rng.between(1, 2);
        for (int voucher = 1; voucher <= vouchers; ++voucher) {
            receive(rng, day, voucher);
        }
    }
    if (day.weekday != 7) {
        const int vouchers = rng.between(2, 5);
        for (int voucher = 1; voucher <= vouchers; ++voucher) {
            issue(rng, day, voucher);
        }
    }
    // Losses are written on days 4, 11, 18 and so on.
    if (day.index % 7 == 4) {
        writeLoss(rng, day);
    }
}

void WarehouseDesk::receiveLine(Rng& rng, const DemoDay& day, const std::string& when,
                                const std::string& code, const char* supplier,
                                const std::string& clerk, int item, int quantity) {
    const Drug& drug = catalog_.drug(item);
    const StockBatch batch = recentBatch(rng, day);
    // Stock rises before the row is written, so the receipt line and the stock count always agree.
    stock_[static_cast<std::size_t>(item)] += quantity;
    goodsColumns(receipts_.text(when).text(code), drug, quantity, batch)
        .text(supplier)
        .text(clerk)
        .row();
}

// The warehouse's stock when the span begins, as one delivery of every catalogue item.
void WarehouseDesk::openingDelivery(Rng& rng, const DemoDay& day) {
    const std::string when = day.at(hours(8));
    // Assumes day.text is laid out as yyyy-MM-dd and builds RK plus yyyyMMdd. Serial 0 keeps the
    // opening voucher apart from deliveries, which are numbered from 1.
    const std::string code = "RK" + day.text.substr(0, 4) + day.text.substr(5, 2) +
                             day.text.substr(8, 2) + serialCode("", 0, 2);
    const std::string& clerk = keeper(rng);
    for (int item = 0; item < static_cast<int>(catalog_.drugs.size()); ++item) {
        const Drug& drug = catalog_.drug(item);
        const char* supplier = drug.kind == GoodsKind::Herbal ? kSuppliers[4] : kSuppliers[0];
        // The opening delivery takes one line per catalogue item, each twice an ordinary
        // delivery's quantity.
        receiveLine(rng, day, when, code, supplier, clerk, item, 2 * bulkQuantity(rng, drug, true));
    }
}

void WarehouseDesk::receive(Rng& rng, const DemoDay& day, int voucher) {
    // Deliveries are stamped between 9:00 and 16:00.
    const std::string when = day.at(rng.between(hours(9), hours(16)));
    const std::string code = "RK" + day.text.substr(0, 4) + day.text.substr(5, 2) +
                             day.text.substr(8, 2) + serialCode("", voucher, 2);
    const char* supplier = kSuppliers[rng.below(static_cast<int>(std::size(kSuppliers)))];
    const std::string& clerk = keeper(rng);
    // Everything on order comes (up to what one delivery holds), and a few more items.
    const int lines =
        std::max(rng.between(10, 30), std::min(static_cast<int>(reorder_.size()), 60));
    for (int line = 0; line < lines; ++line) {
        // What ran low first, then whatever else the supplier offers.
        int item = 0;
        if (!reorder_.empty()) {
            item = reorder_.front();
            // The queue is served first in, first out. Clearing onOrder_ lets the item be queued
            // again when it next runs low.
            reorder_.erase(reorder_.begin());
            onOrder_[static_cast<std::size_t>(item)] = false;
        } else {
            item = anyGoods(rng, false);
        }
        const Drug& drug = catalog_.drug(item);
        const int quantity = bulkQuantity(rng, drug, true);
        receiveLine(rng, day, when, code, supplier, clerk, item, quantity);
    }
}

void WarehouseDesk::issue(Rng& rng, const DemoDay& day, int voucher) {
    const std::string when = day.at(rng.between(hours(8, 30), hours(11, 30)));
    const std::string code = "CK" + day.text.substr(0, 4) + day.text.substr(5, 2) +
                             day.text.substr(8, 2) + serialCode("", voucher, 2);
    // The first issue of the day goes to the departments in turn, so every department draws
    // its materials; the rest mostly restock a pharmacy, else a ward or the theatre.
    std::string destinationCode;
    std::string destinationName;
    // Voucher 1 never goes to a pharmacy, which keeps the department rotation moving every day
    // that has issues.
    bool toPharmacy = voucher > 1 && rng.chance(0.8);
    bool clinical = true;
    if (toPharmacy) {
        const Pharmacy& pharmacy = pharmacies()[static_cast<std::size_t>(
            rng.below(static_cast<int>(pharmacies().size())))];
        destinationCode = pharmacy.code;
        destinationName = pharmacy.name;
    } else {
        const Department* department = nullptr;
        if (voucher == 1) {
            // Rotates through every department, including non-clinical ones, wrapping at the end
            // of the list; the counter persists across days.
            department = &catalog_.departments[nextDepartment_ % catalog_.departments.size()];
            ++nextDepartment_;
        } else {
            // Wards are the departments with beds, plus the operating theatre matched by name.
            std::vector<int> wards;
            for (std::size_t i = 0; i < catalog_.departments.size(); ++i) {
                const Department& d = catalog_.departments[i];
                if (d.wardBeds > 0 || d.name == "手术室") {
                    wards.push_back(static_cast<int>(i));
                }
            }
            department = &catalog_.department(
                wards[static_cast<std::size_t>(rng.below(static_cast<int>(wards.size())))]);
        }
        destinationCode = department->code;
        destinationName = department->name;
        // Non-clinical departments such as finance receive materials only 30 per cent of the time,
        // and low-value goods otherwise.
        clinical = department->outpatientWeight > 0 || department->wardBeds > 0 ||
                   department->name == "手术室";
    }
    // The two Chinese pharmacies are recognised by name and receive herbs only.
    const bool chinese =
        toPharmacy && (destinationName == "一门诊中药房" || destinationName == "二门诊中药房");
    const double materialShare = clinical ? 0.7 : 0.3;
    const std::string& clerk = keeper(rng);
    const int lines = rng.between(5, 20);
    for (int line = 0; line < lines; ++line) {
        const int item = chinese                     ? pickPopular(rng, catalog_.herbs)
                         : toPharmacy                ? anyGoods(rng, true)
                         : rng.chance(materialShare) ? pickPopular(rng, catalog_.materials)
                                                     : pickPopular(rng, catalog_.lowValue);
        const Drug& drug = catalog_.drug(item);
        // The quantity can be smaller than asked for when stock runs short.
        const int quantity = take(item, bulkQuantity(rng, drug, false));
        // The batch is drawn before the zero-quantity skip, so the number of random draws per line
        // is the same whether or not the item was in stock.
        const StockBatch batch = recentBatch(rng, day);
        if (quantity == 0) {
            continue;  // none left: it waits for the next delivery
        }
        issues_.text(when).text(code).text(destinationCode).text(destinationName);
        goodsColumns(issues_, drug, quantity, batch).text(clerk).row();
    }
}

void WarehouseDesk::writeLoss(Rng& rng, const DemoDay& day) {
    const int lines = rng.between(1, 3);
    const std::string& clerk = keeper(rng);
    for (int line = 0; line < lines; ++line) {
        // Skips the line when no held item was found.
        const int item = heldGoods(rng, false);
        if (item < 0) {
            continue;
        }
        const Drug& drug = catalog_.drug(item);
        const bool expired = rng.chance(0.4);
        const StockBatch batch = expired ? expiredBatch(rng, day) : recentBatch(rng, day);
        const char* reason = expired ? "过期失效" : rng.pick({"破损", "霉变", "鼠咬", "受潮"});
        // A loss is a tenth of an issue plus one; for ordinary drugs that is 3 to 21 units. It
        // lowers stock like an issue and can queue a reorder.
        const int quantity = take(item, bulkQuantity(rng, drug, false) / 10 + 1);
        // The sale column is bound as an empty string.
        losses_
            .text(day.text)  // the desk stores the loss day as text
            .text(drug.code)
            .text(drug.pym)
            .text(drug.name)
            .text(drug.strength)
            .text(drug.unit)
            .text(drug.bigType)
            .text(goodsStyle(drug.kind))
            .money(drug.wholesale)
            .integer(quantity)
            .text(batch.number)
            .text(drug.origin)
            .text(reason)
            .text("")
            .text(clerk)
            .row();
    }
}

void WarehouseDesk::adjustPrices(Rng& rng, const DemoDay& day) {
    const std::string when = day.at(hours(8));
    // Misses and repeated items are skipped, so a stock-take can have fewer items than were drawn.
    const int items = rng.between(5, 12);
    std::vector<int> adjusted;
    for (int n = 0; n < items; ++n) {
        const int item = heldGoods(rng, true);
        if (item < 0 || std::find(adjusted.begin(), adjusted.end(), item) != adjusted.end()) {
            continue;  // one stock-take line per item and store
        }
        adjusted.push_back(item);
        const Drug& drug = catalog_.drug(item);
        // The catalogue prices are taken as the new prices; the old ones are made up around them.
        const Cents newRetail = drug.retail;
        const Cents newWholesale = drug.wholesale;
        const Cents oldRetail = previousPrice(rng, newRetail);
        // The old wholesale price is kept at least one cent below the old retail price.
        const Cents oldWholesale = std::min(previousPrice(rng, newWholesale), oldRetail - 1);
        // The warehouse counts what it holds; so do the pharmacies that hold the item.
        for (const char* store : {kWarehouseStore, "01", "06"}) {
            const bool warehouse = std::string_view(store) == kWarehouseStore;
            const int quantity =
                warehouse ? stock_[static_cast<std::size_t>(item)] : rng.between(5, 80);
            const Cents pOld = oldWholesale * quantity;
            const Cents pNew = newWholesale * quantity;
            const Cents lOld = oldRetail * quantity;
            const Cents lNew = newRetail * quantity;
            const Cents marginChange = (lNew - pNew) - (lOld - pOld);
            // Each difference is split into an increase column and a decrease column, and at most
            // one of each pair is non-zero. For example, with 10 units, wholesale 900 to 800 and
            // retail 1200 to 1000, the margin falls from 3000 to 2000 cents, so j_jian is 10 and
            // j_zen is 0.
            adjustments_.text(store)
                .text(when)
                .text(goodsStyle(drug.kind))
                .text(drug.code)
                .text(drug.pym)
                .text(drug.name)
                .text(drug.strength)
                .text(drug.unit)
                .text(drug.bigType)
                .text(goodsKindName(drug.kind))
                .integer(quantity)
                .money(oldWholesale)
                .money(pOld)
                .money(newWholesale)
                .money(pNew)
                .money(std::max<Cents>(pNew - pOld, 0))
                .money(std::max<Cents>(pOld - pNew, 0))
                .money(oldRetail)
                .money(lOld)
                .money(newRetail)
                .money(lNew)
                .money(std::max<Cents>(lNew - lOld, 0))
                .money(std::max<Cents>(lOld - lNew, 0))
                .money(std::max<Cents>(marginChange, 0))
                .money(std::max<Cents>(-marginChange, 0))
                .row();
        }
    }
}

}  // namespace orbista::demo
