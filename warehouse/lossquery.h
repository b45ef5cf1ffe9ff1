#pragma once

#include "report/reportflows.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"
#include "warehouse/lossquery_reports.h"
#include "warehouse/lossquery_sql.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Drug loss report query ("查询药品报损单"): the warehouse's loss records by any mix of pinyin
// code, name, category, code and loss-date range, stepped through one by one and printed as
// the hospital's drug loss list, after which the screen is settled until the next search.
// Reads only.
class Tfrm_cx_bs : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_cx_bs(Database& db, QWidget* owner = nullptr);
    ~Tfrm_cx_bs() override;

    void FormShow() override;
    void bitbtnsaveClick();   // "查询(&Q)"
    void bitbtnpriorClick();  // one record back
    void bitbtnnextClick();   // one record on
    void previewClick();
    void printClick();

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QCheckBox* pinyinFilter;
        QLineEdit* pinyin;
        QCheckBox* nameFilter;
        QLineEdit* drugName;
        QCheckBox* categoryFilter;
        QComboBox* category;
        QCheckBox* codeFilter;
        QLineEdit* drugCode;
        QCheckBox* dateFilter;
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* queryButton;
        QPushButton* closeButton;
        QPushButton* printButton;
        QPushButton* previewButton;
        QPushButton* nextButton;
        QPushButton* priorButton;
        ResultGrid* lossesGrid;
    };
    Ui buildForm();
    void wireConditions();
    lossquery::Filter currentFilter() const;
    void search();
    // The result is gone: stepping, preview and print wait for the next search.
    void closeResult();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult kucun;
    std::unique_ptr<report::PrintedFlagFlow> flow_;
};

}  // namespace orbista
