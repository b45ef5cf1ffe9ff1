#pragma once

#include "inpatient/cashierclosing_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace orbista {

class Database;

// The inpatient cashier's closing ("住院扎帐"): deposits taken, change returned and the amount
// to hand in for a period given to the second, from zy_zz, and the closing sheet. Writes
// nothing.
class Tfrmzy_zz : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_zz(Database& db, QWidget* owner = nullptr);

    void FormCreate() override;
    void BitBtn1Click();  // "结帐": the figures
    void BitBtn3Click();  // "打印": the sheet, once figures are there

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        QTimeEdit* startTime;
        DatePicker* endDate;
        QTimeEdit* endTime;
        QComboBox* cashier;
        QLabel* depositsPanel;
        QLabel* settledPanel;
        QLabel* balancePanel;
        QPushButton* settleButton;
        QPushButton* printButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    QString startText() const;
    QString endText() const;
    void showFigures();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOStoredProc1;
};

}  // namespace orbista
