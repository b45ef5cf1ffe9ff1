#pragma once

#include "pharmacy/monthlysales_reports.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

#include <memory>
#include <optional>

class QComboBox;
class QPushButton;

namespace orbista {

class Database;

// A pharmacy's monthly sales statement ("西药销售统计", "中药销售统计"): the daily list of
// prescriptions and amounts, then sales by class, the stock movement and signature lines,
// from two procedures, previewed. Reads only. The two windows differ only by their row in
// monthlysales::variants().
class MonthlySalesScreen : public QueryScreen {
    Q_OBJECT
  public:
    MonthlySalesScreen(Database& db, const monthlysales::Variant& variant,
                       QWidget* owner = nullptr);
    ~MonthlySalesScreen() override;

    void FormActivate() override;
    void ComboBox1Change();
    void DateTimePickerChange();  // either picker: warns of a start after the end
    void previewClick();          // "预览(&V)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QComboBox* pharmacy;
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* previewButton;
        QPushButton* closeButton;
    };
    Ui buildForm();

    Database& db_;
    const monthlysales::Variant& variant_;
    const Ui ui_;
    QString pharmacyName_;
    QString pharmacyCode_;
    report::ReportLayout QuickRep1_;
    BoundResult ADOStoredProc;
    BoundResult StoredProc;
    // What the daily list StoredProc holds was read for.
    std::optional<monthlysales::Filter> previewed_;
};

}  // namespace orbista
