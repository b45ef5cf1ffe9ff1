/*
 * Describes each outpatient cross table for the shared cross-table code. Every lambda captures
 * `by`, so one function serves both the department table and the doctor table, each passing its
 * grouping through to the procedure call and the cell drill-down.
 */
#include "outpatient/outpatientcrosstab_reports.h"

namespace orbista::outpatientcrosstab {

QString reportName(By by) {
    return by == By::Department ? QStringLiteral("门诊费用科室分类")
                                : QStringLiteral("门诊费用医生分类");
}

// Both groupings use "fydoctor" as the group column, because the procedure names its trimmed
// heading fydoctor whether it holds a department or a doctor.
feecrosstab::Source sourceOf(By by) {
    return {reportName(by),
            QStringLiteral("fydoctor"),
            by == By::Department ? QStringLiteral("部门") : QStringLiteral("医生"),
            {},
            [by](Database& db, const QString& start, const QString& end) {
                return callProcedure(db, by, start, end);
            },
            feeNames,
            [by](const QString& start, const QString& end, const QVariantMap& group) {
                return cellLines(by, start, end, group);
            },
            QStringLiteral("fyprice"),
            monthTotals};
}

}  // namespace orbista::outpatientcrosstab
