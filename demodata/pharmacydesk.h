#pragma once

#include "demodata/demoday.h"
#include "demodata/demorandom.h"
#include "demodata/referencecatalog.h"
#include "demodata/tablewriter.h"

#include <cstdint>
#include <vector>

namespace orbista {
class Database;
}

namespace orbista::demo {

// The six pharmacies' own records: losses written off (yf_bs), monthly stock-takes (yf_pc),
// goods received from preparations, other pharmacies and patients handing drugs back (yf_rk)
// and, at the end of the span, the stock each holds against its alarm level (yf_kucun_total).
class PharmacyDesk {
  public:
    PharmacyDesk(WriterSet& writers, const ReferenceCatalog& catalog, std::uint64_t seed);
    void simulate(const DemoDay& day);
    void finish(const DemoDay& lastDay);

    // Once every day is written: each pharmacy's receipts of what the warehouse issued to it
    // (up to `lastDay`), and each outpatient pharmacy's monthly opening balances per goods style
    // (yf_jc), each month's the one before plus its receipts less its sales and losses, starting
    // from one and a half months' sales.
    static void restockAndBalance(Database& db, const QDate& lastDay);

  private:
    struct Shelf {
        int drug = 0;
        int alarm = 0;  // reorder level
    };
    void writeLoss(Rng& rng, const DemoDay& day, std::size_t pharmacy);
    void writeStockTake(Rng& rng, const DemoDay& day, std::size_t pharmacy);
    void writeReceipt(Rng& rng, const DemoDay& day, std::size_t pharmacy, const char* source);
    int typicalStock(Rng& rng, const Shelf& shelf) const;
    const std::string& dispenser(Rng& rng, std::size_t pharmacy) const;

    const ReferenceCatalog& catalog_;
    std::uint64_t seed_;
    std::vector<std::vector<Shelf>> shelves_;  // per pharmacy
    TableWriter& stock_;
    TableWriter& losses_;
    TableWriter& counts_;
    TableWriter& receipts_;
    std::int64_t nextReceipt_ = 1;
};

}  // namespace orbista::demo
