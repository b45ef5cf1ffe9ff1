#pragma once

#include "pharmacy/pharmacystock_reports.h"
#include "pharmacy/stockconditions.h"
#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Pharmacy stock query ("库存量查询窗口"): the stock and alarm level of every drug pharmacy
// "01" holds, narrowed by a pinyin or code prefix and a category, listed and printed. Reads
// only.
class Tfrmzy_kucuntotal : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmzy_kucuntotal(Database& db, QWidget* owner = nullptr);
    ~Tfrmzy_kucuntotal() override;

    void FormActivate() override;
    void btn_LClick();  // "查询(&L)"
    void previewClick();
    void printClick();

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        StockConditions conditions;
        QPushButton* queryButton;
        QPushButton* previewButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* stockGrid;
    };
    Ui buildForm();
    void loadCategories();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult chaxun;
};

}  // namespace orbista
