/*
 * Defines the department and doctor variants of the fee cross-table screen. TForm2 and TForm3 each
 * take theirs by a fixed index into one static list, so the list must keep department first and
 * doctor second.
 */
#include "outpatient/outpatientcrosstab.h"

#include "outpatient/outpatientcrosstab_reports.h"

namespace orbista {

const QList<FeeCrossTabScreen::Variant>& outpatientCrossTabVariants() {
    static const QList<FeeCrossTabScreen::Variant> all{
        {QStringLiteral("TForm2"), QStringLiteral("Form2"), QStringLiteral("门诊部门统计"),
         outpatientcrosstab::sourceOf(outpatientcrosstab::By::Department)},
        {QStringLiteral("TForm3"), QStringLiteral("Form3"), QStringLiteral("门诊医生统计"),
         outpatientcrosstab::sourceOf(outpatientcrosstab::By::Doctor)}};
    return all;
}

TForm2::TForm2(Database& db, QWidget* owner)
    : FeeCrossTabScreen(db, outpatientCrossTabVariants()[0], owner) {}

TForm3::TForm3(Database& db, QWidget* owner)
    : FeeCrossTabScreen(db, outpatientCrossTabVariants()[1], owner) {}

}  // namespace orbista
