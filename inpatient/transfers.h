#pragma once

#include "inpatient/transfers_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Department transfers ("住院转科查询"): the transfers of one day or of one inpatient number.
// Reads only.
class Tfrmzy_query_changedepa : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_query_changedepa(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();

  private:
    struct Ui {
        QRadioButton* dayMode;
        DatePicker* day;
        QRadioButton* admissionMode;
        QComboBox* admission;
        QPushButton* queryButton;
        QPushButton* closeButton;
        ResultGrid* transfersGrid;
    };
    Ui buildForm();

    Database& db_;
    const Ui ui_;
    BoundResult ADOQuerychange_depa;
};

}  // namespace orbista
