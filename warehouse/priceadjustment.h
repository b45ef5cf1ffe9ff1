#pragma once

#include "report/reportlayout.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"
#include "warehouse/priceadjustment_reports.h"
#include "warehouse/priceadjustment_sql.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Price-adjustment stock-take query ("药品调价盘点"): the warehouse's stock-take lines of one
// adjustment day, narrowed by pinyin code, name, category and code, and printed as the
// stock-take sheet as often as wanted. Reads only.
class Tfrm_tjpd : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_tjpd(Database& db, QWidget* owner = nullptr);

    void FormShow() override;
    void bitbtnsaveClick();  // "查询(&Q)"
    void previewClick();
    void printClick();

    report::ReportLayout& QuickRep1() { return QuickRep1_; }

  private:
    struct Ui {
        DatePicker* day;
        QCheckBox* pinyinFilter;
        QLineEdit* pinyin;
        QCheckBox* nameFilter;
        QLineEdit* drugName;
        QCheckBox* categoryFilter;
        QComboBox* category;
        QCheckBox* codeFilter;
        QLineEdit* drugCode;
        QPushButton* queryButton;
        QPushButton* closeButton;
        QPushButton* printButton;
        QPushButton* previewButton;
        ResultGrid* linesGrid;
    };
    Ui buildForm();
    void wireConditions();
    void loadCategories();
    // No category to offer: every condition off, only the query of the whole day is left.
    void conditionsOff();
    void listLines();
    priceadjustment::Filter currentFilter() const;
    void showDatabaseError(const std::exception& e);
    bool hasLines() const;
    void fillSheet();

    Database& db_;
    const Ui ui_;
    report::ReportLayout QuickRep1_;
    BoundResult kucun;
};

}  // namespace orbista
