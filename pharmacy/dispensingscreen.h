#pragma once

#include "common/daterange.h"
#include "common/resultgrid.h"
#include "pharmacy/inpatientdispensing_sql.h"
#include "pharmacy/linesearchpanel.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;
class LookupPicker;

// What one dispensing list differs in: the outpatient list is the whole story, the ward's
// list its list of differences.
struct DispensingVariant {
    QString objectName;  // "frmmz_xyf_ypout_query"
    // The list of pharmacies; with `fixedPharmacy` the list is shut on that text.
    QStringList pharmacies;
    QString fixedPharmacy;
    QString queryCaption;  // "查询(&L)"
    bool closeButton;      // 关闭(&C) beside 退出(&X), both closing the window
    DateDefault dates;     // on every activation
    // Drop-down pickers for the department, doctor and drug codes, the prescription number
    // searched as it is typed and the period checked as it changes; otherwise the codes are
    // looked up exactly on Enter.
    bool pickers;
    // The lines' amounts summed under the grid ("发出药品合计") and the list printed as it
    // is; otherwise the procedure's amount goes into the printed summary with the period.
    bool totalBelowGrid;
    QList<GridColumn> columns;
    dispensing::Listed (*list)(Database& db, const dispensing::Filter& filter);
    void (*buildList)(report::ReportLayout& layout);
    int width;
};

// A dispensing list ("药房发药清单查询"): the drugs a pharmacy handed out in a period, by
// dispensing clerk, department, doctor, prescription number or drug, with their amount, the
// current line's details and the printed list. Reads only.
class DispensingScreen : public QueryScreen {
    Q_OBJECT
  public:
    DispensingScreen(Database& db, const DispensingVariant& variant, QWidget* owner);
    ~DispensingScreen() override;

    void FormActivate() override;
    void DateTimePickerChange();
    void bitbtnqueryClick();  // "查询"
    void EditfycodeChange();  // the live prescription search
    void editdepacodeKeyPress();
    void EditdoctorcodeKeyPress();
    void EditypcodeKeyPress();
    void SpeedButton1Click();  // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        std::pair<DatePicker*, DatePicker*> period;
        QComboBox* pharmacy;
        LineSearchPanel search;
        QLabel* totalPanel;  // only below the ward's grid
        QPushButton* queryButton;
        QPushButton* printButton;
        QPushButton* exitButton;
        QPushButton* closeButton;  // only on the ward's list
        ResultGrid* linesGrid;
        ResultGrid* pickerGrid;  // only with pickers
    };
    Ui buildForm();
    void wirePickers();
    void wireLookUps();
    dispensing::Filter filter() const;
    // Shows the lines and their amount; false when there are none.
    bool showLines(dispensing::Listed listed, const dispensing::Filter& f);
    void runIfFilled(QLineEdit* box);
    // Looks `code` up with `statement`; puts the name into `name` and runs the query, or
    // shows `notFound` titled `title`. True when found.
    bool lookUp(const Statement& statement, QLineEdit* name, const QString& notFound,
                const QString& title);

    Database& db_;
    const DispensingVariant& variant_;
    const Ui ui_;
    LookupPicker* picker_ = nullptr;
    report::ReportLayout QuickRep1_;
    BoundResult ADOQuerymz_ypout_x;
    // The period of the rows shown, which the printed outpatient list names.
    QString shownStart_;
    QString shownEnd_;
};

// The outpatient pharmacy's list: mz_ypout_x, the amount from mz_ypout_query.
class Tfrmmz_xyf_ypout_query : public DispensingScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_xyf_ypout_query(Database& db, QWidget* owner = nullptr);
};

// The ward pharmacy's list: zy_ypout_x (or an outpatient pharmacy's mz_ypout_x), the lines'
// own amounts summed.
class Tfrmxyf_ypout_query : public DispensingScreen {
    Q_OBJECT
  public:
    explicit Tfrmxyf_ypout_query(Database& db, QWidget* owner = nullptr);
};

}  // namespace orbista
