#pragma once

#include "outpatient/prescriptioncharges_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QPushButton;
class QRadioButton;

namespace orbista {

class Database;

// Prescription and non-prescription charges of a period at the login's site
// ("处方非处方费用统计"), listed and printed with their total. Reads only.
class Tcf_form : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tcf_form(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void BitBtn1Click();  // "统计数据"
    void BitBtn2Click();  // "打印数据"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QRadioButton* prescriptionMode;
        QRadioButton* otherMode;
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* countButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* chargesGrid;
    };
    Ui buildForm();
    void listCharges();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult aq_tj;
    // What the listed rows are: the sheet's title, period and total follow them, not the
    // controls as they stand when printing.
    std::optional<prescriptioncharges::Filter> listed_;
};

}  // namespace orbista
