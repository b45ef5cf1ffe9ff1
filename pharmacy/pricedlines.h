#pragma once

#include "pharmacy/linesearchpanel.h"
#include "pharmacy/pricedlines_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orbista {

class Database;
class LookupPicker;

// Priced-not-dispensed query ("批价未发药数据查询"): the outpatient prescription lines a
// pharmacy has priced but not yet handed out, by pricing clerk, department, doctor,
// prescription number or drug within a period, or all of them; department, doctor and drug
// codes through the drop-down picker, the prescription number searched as it is typed, and
// the list printed at once. Reads only.
class Tfrmzy_xyf_yphj_query1 : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_xyf_yphj_query1(Database& db, QWidget* owner = nullptr);
    ~Tfrmzy_xyf_yphj_query1() override;

    void FormActivate() override;
    void DateTimePickerChange();
    void ComboBox1Change();
    void editmanKeyPress();     // Enter
    void EditfycodeEnter();     // the focus arrives
    void EditfycodeChange();    // live prescription search
    void EditfycodeKeyPress();  // Enter
    void bitbtnqueryClick();    // "查询(&L)"
    void SpeedButton1Click();   // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QComboBox* pharmacy;
        LineSearchPanel search;
        QPushButton* queryButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* linesGrid;
        ResultGrid* pickerGrid;
    };
    Ui buildForm();
    pricedlines::Filter filterOfMode() const;
    bool rangeReversed() const;
    // Opens the lines of `filter`; with none (or a database error, shown) nothing is shown.
    enum class Opened { Failed, Empty, Rows };
    Opened open(const pricedlines::Filter& filter);
    void clearFycodeQuietly();

    Database& db_;
    const Ui ui_;
    LookupPicker* picker_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQuerymz_xy_hj;
    // What the shown lines were searched with: the list prints their pharmacy and period.
    pricedlines::Filter shown_;
    QString shownPharmacy_;
    bool settingDates_ = false;
    bool clearingFycode_ = false;
};

}  // namespace orbista
