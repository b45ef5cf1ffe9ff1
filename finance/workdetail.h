#pragma once

#include "finance/workdetail_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QPushButton;

namespace orbista {

class Database;

// The hospital work detail table ("工作明细统计窗口"): western, herbal and patent medicine
// charges by department and doctor over a period given to the second, from pr_work, previewed.
// Reads only.
class Tfrm_pr_work : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_pr_work(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void DateTimePickerChange();  // either picker: warns of a start after the end
    void previewClick();          // "预览(&V)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* previewButton;
        QPushButton* closeButton;
    };
    Ui buildForm();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult StoredProc;
    // The period of the rows StoredProc holds.
    std::optional<workdetail::Filter> previewed_;
};

}  // namespace orbista
