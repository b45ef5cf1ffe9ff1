#pragma once

#include "pharmacy/inpatientdispensing_reports.h"
#include "pharmacy/linesearchpanel.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Inpatient dispensing list ("药房发药清单查询"): the drugs the ward pharmacy handed out, by
// dispensing clerk, department, doctor, prescription number or drug (codes looked up
// exactly on Enter), with the sum of the lines' totals, the current line's details and the
// printed list. Reads only.
class Tfrmxyf_ypout_query : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmxyf_ypout_query(Database& db, QWidget* owner = nullptr);
    ~Tfrmxyf_ypout_query() override;

    void FormActivate() override;
    void bitbtnqueryClick();  // "查询(&T)"
    void editdepacodeKeyPress();
    void EditdoctorcodeKeyPress();
    void EditypcodeKeyPress();
    void SpeedButton1Click();  // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* DateTimePicker1;
        DatePicker* DateTimePicker2;
        QComboBox* ComboBox1;
        LineSearchPanel search;
        QLabel* Labeltotal;
        QPushButton* bitbtnquery;
        QPushButton* SpeedButton1;
        QPushButton* SpeedButton2;
        QPushButton* SpeedButton3;
        ResultGrid* DBGrid1;
    };
    Ui buildForm();
    // Looks `code` up with `statement`; puts the name into `name` and runs the query, or
    // shows `notFound` titled `title`. True when found.
    bool lookUp(const Statement& statement, QLineEdit* name, const QString& notFound,
                const QString& title);

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQuerymz_ypout_x;
};

}  // namespace orbista
