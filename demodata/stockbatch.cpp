/*
 * Builds manufacturer batches from a manufacture date. The expiry is the day before the shelf life
 * runs out, and the number is the date as yyMMdd followed by a random two-digit serial.
 */
#include "demodata/stockbatch.h"

namespace orbista::demo {

namespace {

StockBatch batchMade(Rng& rng, const QDate& made, int shelfMonths) {
    const QDate expires = made.addMonths(shelfMonths).addDays(-1);
    StockBatch batch;
    batch.number = made.toString(QStringLiteral("yyMMdd")).toStdString() +
                   serialCode("", rng.between(1, 99), 2);
    // For example, a batch made 2023-03-15 with a 24-month shelf life expires 2025-03-14, stored
    // as 20250314.
    batch.expiry = expires.year() * 10000 + expires.month() * 100 + expires.day();
    return batch;
}

}  // namespace

StockBatch recentBatch(Rng& rng, const DemoDay& day) {
    return batchMade(rng, day.date.addDays(-rng.between(30, 540)), rng.chance(0.5) ? 24 : 36);
}

StockBatch expiredBatch(Rng& rng, const DemoDay& day) {
    const int shelf = 24;
    return batchMade(rng, day.date.addMonths(-shelf).addDays(-rng.between(1, 60)), shelf);
}

}  // namespace orbista::demo
