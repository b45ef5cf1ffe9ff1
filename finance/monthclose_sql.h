#pragma once

#include "db/drill.h"
#include "db/money.h"
#include "db/queryunit.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

// Month-end close: the figures that different windows must agree on for one month, each pair
// with both figures, their difference and a verdict. Every figure is the one its window shows,
// read through that window's own statement or procedure.
namespace orbista::monthclose {

inline const QString kAgree = QStringLiteral("一致");
inline const QString kDiffer = QStringLiteral("差异");
// The verdict of a pair that differs by its windows' own rules: this, then why.
inline const QString kByDefinition = QStringLiteral("按定义不同：");

struct CloseLine {
    QString label;
    QString leftName;
    Money left;
    QString rightName;
    Money right;
    Money difference;  // left − right
    QString verdict;   // kAgree, kDiffer, or kByDefinition + the reason
    LinesRequest leftLines, rightLines;
};

// True when the line is a real discrepancy (a pair that must agree and does not).
inline bool differs(const CloseLine& line) {
    return line.verdict == kDiffer;
}
int discrepancies(const QList<CloseLine>& lines);

// The first day of the month "yyyy-mm"; an invalid date for anything else.
QDate monthOf(const QString& text);

// Every pair of the month of `month` (any day of it): outpatient income, inpatient settled
// income, each pharmacy's stock movement and carry-forward, the warehouse's issues to each
// pharmacy, and the prescription consumption table. The query units the figures come from must
// be registered (register*Queries()).
QList<CloseLine> closeMonth(Database& db, QDate month);

// The lines as the sheet and the grid show them: xiangmu, leftname, leftamount, rightname,
// rightamount, difference, verdict.
std::unique_ptr<ResultSet> sheetRows(const QList<CloseLine>& lines);
// "月结核对 yyyy年m月".
QString titleOf(QDate month);

// The statements this unit sends itself (the lines behind the figures, the sites charged and
// the months carried forward); the figures come from the other units.
QueryUnit queryUnit();

}  // namespace orbista::monthclose
