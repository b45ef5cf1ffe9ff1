#pragma once

#include "crosstab/feecrosstabscreen.h"
#include "outpatient/outpatientcrosstab_reports.h"

namespace orbista {

class Database;

// The outpatient income tables: mz_fenlei_total by department (TForm2) or by doctor (TForm3).
const QList<FeeCrossTabScreen::Variant>& outpatientCrossTabVariants();

// "门诊部门统计": by department.
class TForm2 : public FeeCrossTabScreen {
    Q_OBJECT
  public:
    explicit TForm2(Database& db, QWidget* owner = nullptr);
};

// "门诊医生统计": by doctor.
class TForm3 : public FeeCrossTabScreen {
    Q_OBJECT
  public:
    explicit TForm3(Database& db, QWidget* owner = nullptr);
};

}  // namespace orbista
