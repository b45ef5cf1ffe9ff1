#pragma once

#include "inpatient/settledincome_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// Settled inpatient income ("住院收入统计查询") over a range of settlement days: one
// department's settled lines and total on screen, or every department's lines and totals with
// the income statement previewed. Reads only.
class Tfrm_zy_shouru_totalquery : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_zy_shouru_totalquery(Database& db, QWidget* owner = nullptr);

    void FormActivate() override;
    void BitBtn1Click();      // "查询(&Q)": one department
    void BitBtn3Click();      // "总计(&T)": every department, previewed
    void chartButtonClick();  // 图表 of the last run

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QComboBox* department;
        QPushButton* queryButton;
        QPushButton* totalButton;
        QPushButton* chartButton;
        QPushButton* closeButton;
        ResultGrid* linesGrid;
        ResultGrid* classesGrid;
    };
    Ui buildForm();
    bool rangeIsGood();
    // Runs one piece of work; a failure shows what failed (the lines or their totals, as `at`
    // stands when it fails) with the database's own text. False on failure.
    bool step(const settledincome::Step& at, const std::function<void()>& work);
    void run(const std::optional<QString>& department);

    Database& db_;
    // What the department totals shown were summed over: their lines are of it.
    std::optional<settledincome::Filter> totalled_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adq_fydetail;
    BoundResult adq_shouru_total;
    // What the totals of adq_shouru_total cover, once a run found some.
    std::optional<settledincome::Filter> charted_;
};

}  // namespace orbista
