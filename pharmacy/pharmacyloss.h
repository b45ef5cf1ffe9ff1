#pragma once

#include "pharmacy/pharmacyloss_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// Pharmacy drug loss query ("药房药品报损查询"): the loss records of pharmacy "01", narrowed
// by a loss day, a category prefix and an origin prefix, listed read-only and printed as a
// detail list. Reads only.
class Tfrm_yfyp_bsquery : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_yfyp_bsquery(Database& db, QWidget* owner = nullptr);
    ~Tfrm_yfyp_bsquery() override;

    void FormActivate() override;
    void btn_findClick();     // "查询(&F)"
    void btn_previewClick();  // "打印预览(&V)"
    void btn_printClick();    // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QCheckBox* dateFilter;
        DatePicker* day;
        QCheckBox* categoryFilter;
        QComboBox* category;
        QCheckBox* originFilter;
        QComboBox* origin;
        QPushButton* queryButton;
        QPushButton* previewButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* lossesGrid;
    };
    Ui buildForm();
    void loadLists();
    bool hasRows() const;

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adq_chaxun;
};

}  // namespace orbista
