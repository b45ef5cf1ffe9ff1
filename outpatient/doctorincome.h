#pragma once

#include "outpatient/doctorincome_reports.h"
#include "outpatient/doctorincome_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Outpatient doctor income ("门诊医生收入情况"): one doctor's (or every) charge of a period
// with their count and total and a printed charge table; and the period totalled by doctor
// and department with a printed doctor summary. Reads only.
class Tfrmmz_query_cost_doctor : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_query_cost_doctor(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void FormActivate() override;

    void EditdoctorcodeKeyPress();  // Enter: look the code up, then list that doctor's charges
    void bitbtnqueryClick();        // the charges, then the offer to print them
    void SpeedButton1Click();       // totals by doctor, then the offer to print them
    void chartButtonClick();        // 图表 of the last list or summary

    report::ReportLayout& QuickRep1() { return QuickRep1_; }  // doctor summary
    report::ReportLayout& QuickRep2() { return QuickRep2_; }  // charge table

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QLineEdit* doctorCode;
        QComboBox* doctorList;
        QPushButton* queryButton;
        QPushButton* summaryButton;
        QPushButton* chartButton;
        QPushButton* closeButton;
        QLabel* countPanel;
        QLabel* totalPanel;
        ResultGrid* chargesGrid;
        ResultGrid* doctorsGrid;
    };
    Ui buildForm();
    void lookUpDoctor();
    void listCharges();
    void totalByDoctor();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    report::ReportLayout QuickRep2_;
    BoundResult ADOQuerymz_cost;
    BoundResult total;

    // What the last list or summary covered, for its chart; the summary's has no doctor.
    std::optional<doctorincome::Filter> charted_;
    bool chartedSummary_ = false;

    // Set by choosing a doctor in the list or by a code lookup.
    QString selectedDoctor_;
    // The period the doctors' totals were last summed over: their lines are of it.
    std::optional<doctorincome::Filter> summarised_;
};

}  // namespace orbista
