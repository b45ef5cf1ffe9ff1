#pragma once

class QString;

namespace orbista {
class Database;
}

namespace orbista::test {

// Two days of warehouse receipts and issues (2026-03-01 and 2026-03-02) and one line just
// outside them on either side: every goods style; herbal lines whose type and big category
// differ, and a western line carrying a herbal big category; two types that differ only
// where one has "%"; a quote in a receiving department; amounts with four decimals, one of
// them half a fen; a line without a wholesale value.
void insertWarehouseLines(Database& db);

// Loss records of the same days and one on each side: pinyin codes "ab", "ab " (a trailing
// blank), "a%b", "axb" and an empty one; a quote and "%" in names; a record without a
// quantity.
void insertLossRecords(Database& db);

// Stock-take lines of the price adjustment of 2026-03-01 (three of the warehouse, "08", one
// of a pharmacy) and one warehouse line of 2026-03-02; a quote and "%" in a name and prices
// with four decimals.
void insertPriceAdjustments(Database& db);

}  // namespace orbista::test
