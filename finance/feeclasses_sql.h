#pragma once

#include <QString>

namespace orbista::feeclasses {

// How the hospital-wide statements class a fee line, as SQL expressions over a table alias.
//
// Goods kind (the yp_style coding of data_yp_x: "01" western, "20" herbal, "21" patent,
// "30"/"31" materials, "" a service): an outpatient line's own yp_style; an inpatient line's
// own yp_style, or where the ward left it empty, the kind of its drug (ypcode) in data_yp_x.
QString outpatientGoodsKind(const QString& alias);
QString inpatientGoodsKind(const QString& alias);

// A charge that stands: an outpatient line not refunded (tk_flag "2" is a refunded charge).
QString outpatientStanding(const QString& alias);

// An inpatient line's amount: fynum × fyprice, a missing count or price reading as nothing.
QString inpatientAmount(const QString& alias);

// Payer class of a yltype column: 1 ordinary ("普通", "自费"), 2 public-funded ("公费"), 3 any
// other, an empty one included.
QString payerClass(const QString& yltype);

}  // namespace orbista::feeclasses
