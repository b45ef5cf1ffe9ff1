#pragma once

#include "crosstab/feecrosstab.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QPushButton;

namespace orbista {

class Database;

// Income of a period as a printed cross table: one row per department or per doctor, one
// column per fee name of the period, a total column and column sums. The rows come from the
// variant's procedure; the columns are built when the report is previewed. The outpatient and
// inpatient tables differ only by their rows in their subsystem's variant table.
class FeeCrossTabScreen : public QueryScreen {
    Q_OBJECT
  public:
    struct Variant {
        QString className;  // "TForm2"
        QString objectName;
        QString caption;
        feecrosstab::Source source;
    };

    FeeCrossTabScreen(Database& db, const Variant& variant, QWidget* owner = nullptr);

    void FormActivate() override;
    void BitBtn1Click();      // "预览(&P)"
    void chartButtonClick();  // 图表 of the last statistics

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    void previewStatistics();

    Database& db_;
    feecrosstab::Source source_;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* chartButton_ = nullptr;
    // The period of the rows adp1 holds, once a statistics run found some.
    QString chartStart_;
    QString chartEnd_;
    report::ReportLayout QuickRep1_;
    BoundResult adp1;
};

}  // namespace orbista
