#pragma once

#include "pharmacy/outpatientstock_reports.h"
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

// Outpatient pharmacy stock query ("库存量查询窗口"): the stock of the chosen pharmacy with
// alarm levels by pinyin prefix and exact category, or the drugs below their alarm level,
// listed read-only and printed. Reads only.
class Tfrm_kucuntotal : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_kucuntotal(Database& db, QWidget* owner = nullptr);
    ~Tfrm_kucuntotal() override;

    void FormActivate() override;
    void ComboBox1Change();
    void btn_LClick();    // "查询(&L)"
    void BitBtn1Click();  // "库存量不足药品查询(&L)"
    void previewClick();
    void printClick();

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        QComboBox* pharmacy;
        StockConditions conditions;
        QPushButton* queryButton;
        QPushButton* shortageButton;
        QPushButton* printButton;
        QPushButton* previewButton;
        QPushButton* closeButton;
        ResultGrid* stockGrid;
    };
    Ui buildForm();
    void loadCategories();
    void fillLabels();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult chaxun;
    QString pharmacyCode_ = QStringLiteral("01");
    QString titlePrefix_ = QStringLiteral("门诊药房");
    bool shortage_ = false;
};

}  // namespace orbista
