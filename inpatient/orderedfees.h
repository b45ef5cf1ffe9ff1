#pragma once

#include "inpatient/orderedfees_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Inpatient fee lines of a period ordered by one department or one doctor, with the total and
// its split between patients in hospital and the rest. Reads only. The department and the
// doctor window differ only by their row in the variant table.
class OrderedFeesScreen : public QueryScreen {
    Q_OBJECT
  public:
    struct Variant {
        QString className;  // "Tfrmzy_query_fydepa"
        QString objectName;
        QString caption;
        orderedfees::By by;
        QString statusTitle;
    };
    // Tfrmzy_query_fydepa (by department) and Tfrmzy_query_fydoctor (by doctor).
    static const QList<Variant>& variants();
    static const Variant& variant(const QString& className);

    OrderedFeesScreen(Database& db, const Variant& variant, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();  // the lines and the three totals
    void Edit1KeyPress();     // doctor window: Enter looks the doctor code up

  private:
    struct Ui {
        DatePicker* startDate;
        DatePicker* endDate;
        QComboBox* list;        // ComboBoxdepa or ComboBoxdoctor
        QLineEdit* doctorCode;  // the doctor code (doctor window only)
        QPushButton* queryButton;
        QLineEdit* total;
        QLineEdit* cy;
        QLineEdit* zy;
        ResultGrid* linesGrid;
        QPushButton* priorButton;
        QPushButton* nextButton;
        QPushButton* closeButton;
    };
    Ui buildForm();
    bool byDoctor() const { return variant_.by == orderedfees::By::Doctor; }
    void clearTotals();
    void listFees();

    Database& db_;
    const Variant& variant_;
    const Ui ui_;
    BoundResult ADOQueryzy_cost;
};

}  // namespace orbista
