#pragma once

#include "report/reportflows.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"
#include "warehouse/warehousestats_reports.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace orbista {

class Database;
class WaitCursor;

// The warehouse's receipts or issues of a period (drugs by category or receiving department,
// sanitary materials and low-value consumables by department or in all), valued at
// wholesale and retail price, from the statistics procedures; printed as a summary whose
// print settles the screen until the next run. Reads only. The six windows differ only by
// their row in warehousestats::variants().
class WarehouseStatisticsScreen : public QueryScreen {
    Q_OBJECT
  public:
    WarehouseStatisticsScreen(Database& db, const warehousestats::Variant& variant,
                              QWidget* owner = nullptr);
    ~WarehouseStatisticsScreen() override;

    const warehousestats::Variant& variant() const { return variant_; }

    void FormShow() override;
    void bitbtnsaveClick();  // "统计(&S)": runs the statistics
    void previewClick();     // "预览(&V)"
    void printClick();       // "打印(&P)"

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QGroupBox* selectionBox;
        QComboBox* category;  // drug screens only
        DatePicker* startDate;
        DatePicker* endDate;
        QPushButton* countButton;
        QPushButton* printButton;
        QPushButton* previewButton;
        QPushButton* closeButton;
        ResultGrid* statisticsGrid;
    };
    Ui buildForm();
    void loadCategories();
    void runStatistics(WaitCursor& wait);
    // The result is gone: nothing stale may be previewed or printed.
    void closeResult();
    void fillReport();

    Database& db_;
    const warehousestats::Variant& variant_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult tongji;
    std::unique_ptr<report::PrintedFlagFlow> flow_;
    warehousestats::Filter lastRun_;
};

}  // namespace orbista
