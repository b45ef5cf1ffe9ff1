#pragma once

#include "inpatient/feelocks_sql.h"
#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace orbista {

class Database;

// Fee locks ("费用上锁查询") or unlocks ("费用解锁查询"): the patients in hospital whose fees
// are in that state, and the dated log of one inpatient number. Reads only. The two windows
// differ only by their row in the variant table.
class FeeLockScreen : public QueryScreen {
    Q_OBJECT
  public:
    struct Variant {
        QString className;  // "Tfrmzy_query_lock"
        QString objectName;
        QString caption;
        feelocks::Kind kind;
        QString patientsPage;  // the tab captions
        QString logPage;
        QString statusTitle;
    };
    // Tfrmzy_query_lock and Tfrmzy_query_unlock.
    static const QList<Variant>& variants();
    static const Variant& variant(const QString& className);

    FeeLockScreen(Database& db, const Variant& variant, QWidget* owner = nullptr);

    void FormActivate() override;
    void bitbtnqueryClick();  // page 1: the patients in the state
    void queryClick();        // page 2: the log of one number

  private:
    struct Ui {
        QTabWidget* pages;
        QPushButton* queryButton;
        QPushButton* closeButton;
        ResultGrid* patientsGrid;
        QComboBox* admission;
        QPushButton* logQueryButton;
        QPushButton* logCloseButton;
        ResultGrid* logGrid;
    };
    Ui buildForm();
    bool locks() const { return variant_.kind == feelocks::Kind::Lock; }

    Database& db_;
    const Variant& variant_;
    const Ui ui_;
    BoundResult ADOQueryzy_in;   // shown only once a page-1 query has found patients
    BoundResult ADOQueryzy_log;  // ADOQueryzy_lock or ADOQueryzy_unlock
};

}  // namespace orbista
