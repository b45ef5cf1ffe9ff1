/*
 * Declares the deposit query screen. buildForm creates the controls once into the const ui_.
 * FormActivate refills the number list. The query button reaches listDeposits, which resets
 * ADOQueryzy_yjk, shown in depositsGrid, and writes the total into totalLabel.
 */
#pragma once

#include "inpatient/depositquery_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Deposits ("预交款查询"): the deposit payments of one inpatient number and their total.
// Reads only.
class Tfrmzy_query_yjk : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_query_yjk(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();

  private:
    struct Ui {
        QRadioButton* admissionMode;
        QComboBox* admission;
        QPushButton* queryButton;
        QPushButton* closeButton;
        QLabel* totalLabel;
        ResultGrid* depositsGrid;
    };
    Ui buildForm();
    void listDeposits();

    Database& db_;
    const Ui ui_;
    BoundResult ADOQueryzy_yjk;
};

}  // namespace orbista
