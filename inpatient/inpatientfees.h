#pragma once

#include "inpatient/inpatientfees_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Inpatient fees ("住院病人费用查询"): the fee lines of a period of one inpatient (or of every
// number beginning with the typed text) with the deposits, the fees used, the fees of the
// period and the balance, and the lines printed as a fee statement. Reads only.
class Tfrmzy_query_fyinman : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_query_fyinman(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();   // the lines and the four figures
    void SpeedButton1Click();  // previews the fee statement

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QComboBox* admission;
        QPushButton* queryButton;
        QPushButton* printButton;
        QLineEdit* deposits;
        QLineEdit* used;
        QLineEdit* inPeriod;
        QLineEdit* balance;
        ResultGrid* linesGrid;
        QPushButton* priorButton;
        QPushButton* nextButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    void clearFigures();
    void listFees();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQueryzy_cost;
};

}  // namespace orbista
