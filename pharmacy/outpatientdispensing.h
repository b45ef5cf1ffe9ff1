#pragma once

#include "pharmacy/linesearchpanel.h"
#include "pharmacy/outpatientdispensing_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;
class LookupPicker;

// Outpatient dispensing list ("药房发药清单查询"): the drugs the outpatient pharmacy handed out
// in a period, by dispensing clerk, department, doctor, prescription number or drug (the
// department, doctor and drug codes picked from a drop-down list), with the amount from
// mz_ypout_query, the current line's details and the printed list. Reads only.
class Tfrmmz_xyf_ypout_query : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_xyf_ypout_query(Database& db, QWidget* owner = nullptr);
    ~Tfrmmz_xyf_ypout_query() override;

    void FormActivate() override;
    void DateTimePickerChange();
    void bitbtnqueryClick();   // "查询(&L)"
    void EditfycodeChange();   // the live prescription search
    void SpeedButton1Click();  // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* DateTimePicker1;
        DatePicker* DateTimePicker2;
        QComboBox* ComboBox1;
        LineSearchPanel search;
        QPushButton* bitbtnquery;
        QPushButton* SpeedButton1;
        QPushButton* SpeedButton2;
        ResultGrid* DBGrid1;
        ResultGrid* dgrid;
    };
    Ui buildForm();
    void wireModes();
    dispensing::Filter filter() const;
    // Shows the lines and puts their amount into the summary; false when there are none.
    bool showLines(dispensing::Listed listed, const dispensing::Filter& f);
    void runIfFilled(QLineEdit* box);

    Database& db_;
    const Ui ui_;
    LookupPicker* picker_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQuerymz_ypout_x;
    // The period of the rows shown, which the printed list names.
    QString shownStart_;
    QString shownEnd_;
};

}  // namespace orbista
