#pragma once

#include "inpatient/inpatientday_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// The inpatient one-day list ("住院部一日清单"): every fee line of one day, of one ordering
// department or of all, printed as a ruled list. Reads only.
class Tfrmzy_cost_day : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_cost_day(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void btn_queryClick();
    void btn_viewClick();
    void btn_printClick();

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* day;
        QComboBox* department;
        QCheckBox* departmentFilter;
        QPushButton* queryButton;
        QPushButton* previewButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* linesGrid;
    };
    Ui buildForm();
    bool readyToPrint();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adq_query;
};

}  // namespace orbista
