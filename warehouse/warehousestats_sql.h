#pragma once

#include "db/database.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

#include <memory>

namespace orbista::warehousestats {

// The warehouse's receipts or issues of a period, valued at wholesale and retail price, as
// the four statistics procedures total them.
enum class Statistic {
    DrugIssues,        // yk_tj_ckyp: by receiving department, drugs of a category or all
    DrugReceipts,      // yk_tj_rkyp: by drug category
    MaterialIssues,    // yk_tj_ckwc: one goods style by receiving department
    MaterialReceipts,  // yk_tj_rkwc: one goods style, one row
};

QString procedureOf(Statistic statistic);
bool hasCategories(Statistic statistic);

// The drug categories the drug screens offer, from the issue or the receipt lines: the big
// category of herbal lines, the type of the others, each once, sorted. Empty for the
// material statistics.
Statement categoryList(Statistic statistic);

// The procedure call of a run: the period as day texts, the chosen category ("" for all,
// passed as "%") on the drug statistics, the goods style ("30", "31") on the others.
ProcedureCall procedureCall(Statistic statistic, const QString& startDay, const QString& endDay,
                            const QString& category, const QString& style);
std::unique_ptr<ResultSet> statistics(Database& db, Statistic statistic, const QString& startDay,
                                      const QString& endDay, const QString& category,
                                      const QString& style);

// One run of a statistic: its period and category ("" for all).
struct Filter {
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString category;

    // From the printout's values (filterSpecs(statistic)): "start", "end" and, on the drug
    // statistics, "category".
    static Filter from(Statistic statistic, const FilterValues& values);
    // The same values, as the print record keeps them.
    FilterValues values(Statistic statistic) const;
};
QList<FilterSpec> filterSpecs(Statistic statistic);
// What the window shows and the printout prints: statistics() of the filter.
std::unique_ptr<ResultSet> run(Database& db, Statistic statistic, const QString& style,
                               const Filter& filter);

// The lines a row of run() totals: of its group (the group's value of `key`, the row's first
// column); every line of the run where the statistic gives one row or the group names none.
Statement rowLines(Statistic statistic, const QString& style, const Filter& filter,
                   const QVariantMap& group, const QString& key);

// One unit per window: its category list, the select its procedure runs, the procedure, and
// as default query that select for the period with every category.
QueryUnit queryUnit(const QString& unitName, Statistic statistic, const QString& style);

}  // namespace orbista::warehousestats
