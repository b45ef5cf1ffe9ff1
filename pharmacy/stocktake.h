#pragma once

#include "pharmacy/stocktake_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// The pharmacy stock-take query ("药品盘存查询"): one outpatient pharmacy's stock-take lines of
// a category and day, and the stock-take sheet from pr_yfpc_rep, previewed or printed. Reads
// only; the grid is read-only.
class Tfrm_pchaxun : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_pchaxun(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void btn_zmpcClick();  // "查询(&L)"
    void previewClick();   // "预览(&V)"
    void printClick();     // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QComboBox* pharmacy;
        DatePicker* day;
        QComboBox* category;
        QPushButton* queryButton;
        QPushButton* closeButton;
        QPushButton* printButton;
        QPushButton* previewButton;
        ResultGrid* linesGrid;
    };
    Ui buildForm();
    void loadCategories();
    void showSheet(bool preview);

    Database& db_;
    const Ui ui_;
    QString pharmacy_;  // the code of the last query, used by the sheet
    report::ReportLayout QuickRep1_;
    BoundResult adq_pc_rep;
    BoundResult adq_pancun;
};

}  // namespace orbista
