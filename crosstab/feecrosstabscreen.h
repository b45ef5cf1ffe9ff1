#pragma once

#include "crosstab/feecrosstab.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QPushButton;

namespace orbista {

class Database;

// Income of a period as a cross table: one row per department or per doctor, one column per
// fee name of the period, a total column and column sums. The rows come from the variant's
// procedure and show in a grid whose cells open the charges behind them; the printed
// columns are built when the report is previewed. The outpatient and inpatient tables differ
// only by their rows in their subsystem's variant table.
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
    ~FeeCrossTabScreen() override;

    void FormActivate() override;
    void BitBtn1Click();      // "预览(&P)"
    void queryClick();        // "查询(&Q)": the rows in the grid, no preview
    void chartButtonClick();  // 图表 of the last statistics

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    // The period's rows into the grid; false (after telling the clerk) when there are none.
    bool runStatistics(const report::PrintContext& context);
    void previewStatistics();
    bool rangeAccepted();

    Database& db_;
    feecrosstab::Source source_;
    QPushButton* BitBtn1 = nullptr;
    ResultGrid* crossGrid_ = nullptr;
    QPushButton* chartButton_ = nullptr;
    report::ReportLayout QuickRep1_;
    BoundResult adp1;
    // The period and fee names of the rows shown: a cell's lines are of them.
    QString startDay_;
    QString endDay_;
    QStringList feeNames_;
};

}  // namespace orbista
