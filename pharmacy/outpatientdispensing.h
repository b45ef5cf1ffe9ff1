#pragma once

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
        QRadioButton* rbman;
        QLineEdit* editman;
        QRadioButton* RadioButton1;
        QRadioButton* rbdepa;
        QLineEdit* editdepacode;
        QLineEdit* Editdepa;
        QRadioButton* rbdoctor;
        QLineEdit* Editdoctorcode;
        QLineEdit* Editdoctor;
        QRadioButton* rbfycode;
        QLineEdit* Editfycode;
        QRadioButton* rbyp;
        QLineEdit* Editypcode;
        QLineEdit* Editypname;
        QPushButton* bitbtnquery;
        QPushButton* SpeedButton1;
        QPushButton* SpeedButton2;
        ResultGrid* DBGrid1;
        ResultGrid* dgrid;
    };
    Ui buildForm();
    void wireModes();
    dispensing::Mode mode() const;
    dispensing::Filter filter() const;
    // Shows `rows` and puts the amount of the boxes' lines into the summary; false when none.
    bool showLines(std::unique_ptr<ResultSet> rows, const dispensing::Filter& f);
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
