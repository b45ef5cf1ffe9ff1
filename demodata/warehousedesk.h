#pragma once

#include "demodata/demoday.h"
#include "demodata/demorandom.h"
#include "demodata/referencecatalog.h"
#include "demodata/tablewriter.h"

#include <cstdint>
#include <vector>

namespace orbista::demo {

// The drug warehouse (药库): receipts from suppliers (yp_xy_in), issues to the pharmacies and
// to every department (yp_xy_out), loss reports (yp_bs) and the stock-takes made when prices
// change (yp_tj_pd). The desk keeps its stock per item: it opens with a delivery of the
// whole catalogue, issues and writes off only what it holds, reorders what runs low, and
// counts its stock-takes from what it holds, so receipts less issues and losses always
// agree with the quantities the stock-takes find.
class WarehouseDesk {
  public:
    WarehouseDesk(WriterSet& writers, const ReferenceCatalog& catalog, std::uint64_t seed);
    void simulate(const DemoDay& day);

  private:
    void openingDelivery(Rng& rng, const DemoDay& day);
    void receive(Rng& rng, const DemoDay& day, int voucher);
    void receiveLine(Rng& rng, const DemoDay& day, const std::string& when, const std::string& code,
                     const char* supplier, const std::string& clerk, int item, int quantity);
    void issue(Rng& rng, const DemoDay& day, int voucher);
    void writeLoss(Rng& rng, const DemoDay& day);
    void adjustPrices(Rng& rng, const DemoDay& day);
    int anyGoods(Rng& rng, bool drugsOnly) const;
    // An item the warehouse holds some of, or -1 after a few tries.
    int heldGoods(Rng& rng, bool drugsOnly) const;
    // Takes up to `wanted` out of stock; returns what was taken.
    int take(int item, int wanted);
    const std::string& keeper(Rng& rng) const;

    const ReferenceCatalog& catalog_;
    std::uint64_t seed_;
    TableWriter& receipts_;
    TableWriter& issues_;
    TableWriter& losses_;
    TableWriter& adjustments_;
    std::vector<int> stock_;    // per catalogue item, in dispensing units
    std::vector<int> reorder_;  // items that ran low, in the order they did
    std::vector<bool> onOrder_;
    std::size_t nextDepartment_ = 0;  // the department the next round of issues goes to
};

}  // namespace orbista::demo
