/*
 * Declares the two variants of the fee cross-table screen, by department and by doctor, which
 * differ only in the By given to sourceOf. sourceOf picks the key column, heading word and
 * row-total mask for that By and binds it into the procedure and cell-line lambdas, so each screen
 * calls its own procedure and drills on its own key.
 */
#include "inpatient/inpatientcrosstab.h"

#include "inpatient/inpatientcrosstab_sql.h"

namespace orbista {

namespace {

feecrosstab::Source sourceOf(inpatientcrosstab::By by) {
    const bool departments = by == inpatientcrosstab::By::Department;
    return {departments ? QStringLiteral("住院费用科室分类") : QStringLiteral("住院费用医生分类"),
            departments ? QStringLiteral("fydepa") : QStringLiteral("fydoctor"),
            departments ? QStringLiteral("部门") : QStringLiteral("医生"),
            // The doctors' table prints each row's total with fixed decimals.
            departments ? QString() : QStringLiteral("###,###,##0.00"),
            [by](Database& db, const QString& start, const QString& end) {
                return inpatientcrosstab::callProcedure(db, by, start, end);
            },
            inpatientcrosstab::categories,
            [by](const QString& start, const QString& end, const QVariantMap& group) {
                return inpatientcrosstab::cellLines(by, start, end, group);
            },
            QStringLiteral("amount"), inpatientcrosstab::monthTotals};
}

}  // namespace

// Built once on first call and shared by every caller.
const QList<FeeCrossTabScreen::Variant>& inpatientCrossTabVariants() {
    static const QList<FeeCrossTabScreen::Variant> all{
        {QStringLiteral("Tfrm_zybu_total"), QStringLiteral("frm_zybu_total"),
         QStringLiteral("住院部门收入统计"), sourceOf(inpatientcrosstab::By::Department)},
        {QStringLiteral("Tfrm_zydoctor_total"), QStringLiteral("frm_zydoctor_total"),
         QStringLiteral("住院医生收入统计"), sourceOf(inpatientcrosstab::By::Doctor)}};
    return all;
}

}  // namespace orbista
