#pragma once

#include "outpatient/registrationquery_reports.h"
#include "outpatient/registrationquery_sql.h"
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

// Registration query ("门诊挂号信息查询"): the outpatient registrations of a period by
// patient ID, registration department or clerk, the current one's details under the list,
// and the list printed as registration sheets. Reads only.
class Tfrmmz_query_gh : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_query_gh(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void FormActivate() override;

    void edt_codeKeyPress();  // Enter: empty runs the query, a code selects its department
    void bitbtnqueryClick();  // the registrations
    void bitbtnprintClick();  // previews the registration sheets

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QRadioButton* patientMode;
        QLineEdit* patientId;
        QRadioButton* departmentMode;
        QLineEdit* departmentCode;
        QComboBox* departmentList;
        QRadioButton* cashierMode;
        QLineEdit* cashier;
        QPushButton* queryButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        QLabel* countLabel;
        ResultGrid* registrationsGrid;
    };
    Ui buildForm();
    registrationquery::Mode mode() const;
    QLineEdit* editOfMode() const;
    registrationquery::Filter currentFilter() const;
    void listRegistrations();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQuerymz_gh;
};

}  // namespace orbista
