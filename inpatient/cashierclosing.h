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
        DatePicker* DateTimePicker1;
        QTimeEdit* DateTimePicker3;
        DatePicker* DateTimePicker2;
        QTimeEdit* DateTimePicker4;
        QComboBox* ComboBox1;
        QLabel* yjk;
        QLabel* zb;
        QLabel* sy;
        QPushButton* BitBtn1;
        QPushButton* BitBtn3;
        QPushButton* BitBtn2;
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
