#pragma once

#include "outpatient/onedaylist_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QPushButton;

namespace orbista {

class Database;

// Outpatient one-day list ("门诊费用一日清单"): every charge of one day that counts as
// takings, previewed as a numbered list by department with the day's total. Reads only.
class Tfrmmz_yrqd : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_yrqd(Database& db, QWidget* owner = nullptr);

    void FormShow() override;

    void BitBtn1Click();  // the day's takings, previewed

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* day;
        QPushButton* detailButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    void previewTakings();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult ado_cost;
};

}  // namespace orbista
