#pragma once

#include "db/database.h"
#include "db/statement.h"
#include "db/storedprocedures.h"

#include <QList>

namespace orbista::warehouseprocedures {

// The warehouse statistics procedures. Each totals the receipt lines (yp_xy_in) or issue
// lines (yp_xy_out) of a period into pfmoney (wholesale value), lsmoney (retail value) and
// cjmoney (their difference), each to the fen:
//   yk_tj_ckyp  issues by receiving department (depa_name), drugs of a category or all
//   yk_tj_rkyp  receipts by drug category (ypbigtype), of a category or all
//   yk_tj_ckwc  issues of one goods style ("30", "31") by receiving department
//   yk_tj_rkwc  receipts of one goods style, one row without grouping (none when nothing)
// A drug's category is its big category for Chinese herbal medicine (style "20") and its
// type for every other style, as the screens' category lists build it. "%" stands for every
// category; a style of "00" for every goods style.
QList<StoredProcedure> procedures();

// The one select an embedded body runs for a call of that procedure, on SQLite: the period
// as "rkdate >= first day and rkdate < the day after", so the date index serves it. Throws
// DbError for a day that is not "yyyy-mm-dd", as the server refuses to convert it.
Statement embeddedSelect(const ProcedureCall& call);
// The lines one row of the call's result totals: those of its group (the receiving
// department, or the drug category: the group's value of `key`), every line of the call when
// it gives one row only or the group names none.
Statement linesOf(const ProcedureCall& call, const QVariantMap& group, const QString& key);

}  // namespace orbista::warehouseprocedures
