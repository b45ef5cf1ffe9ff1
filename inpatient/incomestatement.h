#pragma once

#include "inpatient/incomestatement_reports.h"
#include "inpatient/incomestatement_sql.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <optional>

class QPushButton;

namespace orbista {

class Database;

// The inpatient income statements of a period from pr_zybr_shouru_rep: two fee categories a
// row with their amounts, previewed or printed once per statistics run. The four windows
// differ only by their row in the variant table.
class IncomeStatementScreen : public QueryScreen {
    Q_OBJECT
  public:
    struct Variant {
        QString className;  // "Tfrm_zy_outbr_shouru_dayrep"
        QString objectName;
        QString caption;
        DateDefault dates;
        incomestatement::Statement statement;
    };
    static const QList<Variant>& variants();
    static const Variant& variant(const QString& className);

    IncomeStatementScreen(Database& db, const Variant& variant, QWidget* owner = nullptr);

    void FormShow() override;
    void btn_sumClick();      // the statistics
    void btn_previewClick();  // previews, then preview and print need a new run
    void btn_printClick();    // prints directly, the same
    void chartButtonClick();  // 图表 of the last statistics

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* countButton;
        QPushButton* previewButton;
        QPushButton* printButton;
        QPushButton* chartButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    void setOutputs(bool on);
    void fill();

    Database& db_;
    const Variant& variant_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult adp_zytongji_rep;
    // The period of the rows adp_zytongji_rep holds, once a run found some.
    std::optional<incomestatement::Filter> charted_;
};

}  // namespace orbista
