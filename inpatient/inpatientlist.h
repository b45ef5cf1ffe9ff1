#pragma once

#include "inpatient/inpatientlist_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// In-hospital patients ("在院病人基础信息查询"): the patients in hospital by number,
// admitting department, name and fee status, each a prefix, with the current one's admission
// details above the list. Reads only.
class Tfrmzy_query_inman : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_query_inman(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();  // the list
    void cbx_zycodeChange();  // digits only in the number box

  private:
    struct Ui {
        QCheckBox* admissionFilter;
        QComboBox* admission;
        QCheckBox* departmentFilter;
        QComboBox* department;
        QCheckBox* nameFilter;
        QLineEdit* name;
        QCheckBox* statusFilter;
        QComboBox* status;
        QPushButton* queryButton;
        QPushButton* closeButton;
        ResultGrid* patientsGrid;
        QLabel* infoPanel;
    };
    Ui buildForm();
    // The first checked filter left blank, with its message; false when every one is filled.
    bool blankFilter();
    void listPatients();
    void showCount();

    Database& db_;
    const Ui ui_;
    BoundResult adq_zyin;
};

}  // namespace orbista
