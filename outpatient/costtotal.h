#pragma once

#include "outpatient/costtotal_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Outpatient income statistics ("收入合计统计表"): the charges of a period for one cashier,
// one doctor, one department or the whole outpatient department, their totals by fee item
// written into the scratch table mz_total, and two printouts of those totals.
class Tfrmmz_query_cost_total : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_query_cost_total(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void FormActivate() override;

    void EditdepacodeKeyPress();    // Enter: select the department item of the typed code
    void EditdoctorcodeKeyPress();  // Enter: select the doctor item of the typed code
    void SpeedButton1Click();       // query
    void bitbtnprintClick();        // "s" summary sheet or "d" detail table
    void chartButtonClick();        // 图表 of the last refill

    report::ReportLayout& QuickRep1() { return QuickRep1_; }  // detail table
    report::ReportLayout& QuickRep2() { return QuickRep2_; }  // summary sheet

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QRadioButton* cashierMode;
        QLineEdit* cashier;
        QRadioButton* doctorMode;
        QLineEdit* doctorCode;
        QComboBox* doctorList;
        QRadioButton* departmentMode;
        QLineEdit* departmentCode;
        QComboBox* departmentList;
        QRadioButton* allDepartmentsMode;
        QLabel* totalLabel;
        QPushButton* queryButton;
        QPushButton* printButton;
        QPushButton* chartButton;
        QPushButton* closeButton;
        ResultGrid* totalsGrid;
        ResultGrid* chargesGrid;
    };
    Ui buildForm();
    costtotal::Mode mode() const;
    QWidget* filterBoxOf(costtotal::Mode mode) const;
    costtotal::Filter currentFilter() const;
    costtotal::PrintTexts printTexts();
    void runQuery();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    report::ReportLayout QuickRep2_;
    BoundResult ADOQuerymz_cost;
    BoundResult ADOQuerytotal;

    // The total of the last refill; 0 until one ran in this window.
    Money statisticsTotal_;
    // What the last refill covered, so a print names the period and scope of the rows
    // mz_total holds even after activation has put the pickers back to today.
    std::optional<costtotal::Filter> refilled_;
};

}  // namespace orbista
