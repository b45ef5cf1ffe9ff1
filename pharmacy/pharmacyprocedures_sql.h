#pragma once

#include "db/database.h"
#include "db/statement.h"
#include "db/storedprocedures.h"

#include <QList>

namespace orbista::pharmacyprocedures {

// The pharmacy procedures, each a T-SQL body and an embedded body running the same select:
//
//   mzfy_query, zy_fy_query  the drugs and materials charged in a period (mz_cost not refunded;
//                            zy_cost quantity × price) by department (@bz "1") or doctor
//                            ("2"): fee1 western ("01"), fee2 herbal ("20"), fee3 patent
//                            ("21"), fee4 sanitary materials ("30"), fee5 low-value ("31"),
//                            each rounded to the fen
//   pr_yfpc_rep              one pharmacy's stock-take lines of a category and day, counted
//                            (s_) and book (z_) quantity and retail value, and their
//                            difference as surplus (py_) or shortfall (pk_): py − pk is always
//                            counted − book, in quantity and in value
//   mz_ypout_query           @price: the amount (quantity × price) of the dispensed lines of
//                            a pharmacy and period matching the five patterns
//   pr_xy_tj1, pr_zy_tj1     the daily list of a pharmacy's monthly sales statement
//   pr_xy_tj2, pr_zy_tj2     its summary: sales by class, opening stock, receipts by source,
//                            sales, losses and closing stock, all at retail value, so that
//                            opening + received − sold − lost = closing to the fen
//
// A statement covers one side of the pharmacy: the Chinese side is herbal and patent
// medicine (goods styles "20", "21"), the western side every other goods style. Sales are
// the pharmacy's dispensed lines (mz_ypout_x), receipts its yf_rk lines (a patient's return
// is a receipt from "病人退药", and the daily list's returned amount), losses its yf_bs lines,
// and the opening stock of a period is its month's yf_jc balance carried forward by the
// movements of the month's days before the period.
QList<StoredProcedure> procedures();

// The select an embedded body runs for a call (the T-SQL body's select, its variables bound).
// Throws DbError for a date that is not "yyyy-mm-dd", as the server refuses to convert it.
Statement embeddedSelect(const ProcedureCall& call);

}  // namespace orbista::pharmacyprocedures
