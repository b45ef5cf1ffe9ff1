#pragma once

#include "inpatient/discharges_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Discharged patients ("出院情况查询"): admissions joined with their discharge records by
// discharge days, number prefix and discharging department, with the current patient's
// deposits, fees and balance. Reads only.
class Tfrmzy_query_out : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_query_out(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void btn_findClick();  // the list
    void cbx_zyinEnter();  // the numbers discharged in the picker days
    void showBalance();    // zy_out_feiyon of the current row

  private:
    struct Ui {
        QRadioButton* datesMode;
        DatePicker* startDate;
        DatePicker* endDate;
        QCheckBox* admissionFilter;
        QComboBox* admission;
        QCheckBox* departmentFilter;
        QComboBox* department;
        QLabel* countPanel;
        QPushButton* queryButton;
        QPushButton* closeButton;
        QLabel* balancePanel;
        ResultGrid* dischargesGrid;
    };
    Ui buildForm();
    void listDischarges();

    Database& db_;
    const Ui ui_;
    BoundResult adq_zy_out;
};

}  // namespace orbista
