#pragma once

#include "finance/consumption_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// The prescription consumption table ("处方消耗表"): for each day of a range, the outpatient
// and inpatient prescriptions and their amounts by payer class, with the outpatient treatment
// fees, from pr_chufa_xiao, previewed at once. An administrator sees every department, anybody
// else department "04". Reads only.
class Tfrm_xiao_hao : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_xiao_hao(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void BitBtn1Click();  // "提取": the procedure, then the preview

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QComboBox* drugKind;
        QPushButton* extractButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    // The chosen class; typed text that is not one of the items counts as none.
    QString chosenDrugClass() const;

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adp_rep;
    // What the rows adp_rep holds were read for.
    std::optional<consumption::Filter> previewed_;
};

}  // namespace orbista
