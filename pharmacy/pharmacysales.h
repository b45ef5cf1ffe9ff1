#pragma once

#include "pharmacy/pharmacysales_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QPushButton;

namespace orbista {

class Database;

// A pharmacy's sales of the five goods classes in a period ("门诊药房销售信息查询",
// "住院药房销售信息查询"), one line per department or per doctor, shown straight as a
// preview; there is no grid. Reads only. The two windows differ only by their row in
// pharmacysales::variants().
class PharmacySalesScreen : public QueryScreen {
    Q_OBJECT
  public:
    PharmacySalesScreen(Database& db, const pharmacysales::Variant& variant,
                        QWidget* owner = nullptr);
    ~PharmacySalesScreen() override;

    void BitBtn1Click();      // "按部门(&A)"
    void BitBtn2Click();      // "按医生(&D)"
    void chartButtonClick();  // 图表 of the last run

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* byDepartmentButton;
        QPushButton* byDoctorButton;
        QPushButton* chartButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    void showSales(pharmacysales::Grouping grouping);

    Database& db_;
    const pharmacysales::Variant& variant_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adp1;
    // What the rows of adp1 are the sales of, once a run found some.
    std::optional<pharmacysales::Filter> shown_;
};

}  // namespace orbista
