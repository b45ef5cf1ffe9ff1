#pragma once

namespace orbista {
class Database;
}

namespace orbista::test {

// Drugs of the pharmacy fixtures: ordinary and special western drugs, patent and herbal
// medicine (data_yp_x), with their categories.
void insertPharmacyDrugs(Database& db);
// Dispensed lines (mz_ypout_x) of pharmacies "01", "02" and "03" around 2026-03-01..02, the
// receipts (yf_rk), losses (yf_bs) and March opening balances (yf_jc) of the monthly sales
// statements, and the ward pharmacy's dispensed lines (zy_ypout_x) of the same days.
void insertPharmacyMovements(Database& db);

// Stock-take lines (yf_pc) of pharmacy "01", category "抗生素", on 2026-03-01: a surplus, a
// shortfall, an even count and an uncounted line, with lines of another day, category and
// pharmacy around them.
void insertStockTakes(Database& db);

}  // namespace orbista::test
