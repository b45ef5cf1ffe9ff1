#pragma once

#include "finance/monthclose_sql.h"
#include "report/reportlayout.h"
#include "screenkit/queryscreen.h"

#include <QList>

class QDateEdit;
class QLabel;
class QPushButton;

namespace orbista {

class Database;
class ResultGrid;
class ResultSet;

// Month-end close ("月结核对"): for one month, the figures different windows must agree on,
// each pair with both figures, the difference and the verdict; discrepancies in red, and a
// summary of how many there are. Reads only.
class Tfrm_month_close : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrm_month_close(Database& db, QWidget* owner = nullptr);

    void queryClick();  // "查询": closes the month the picker shows
    void printClick();  // "打印": the sheet of the lines shown, previewed

    const QList<monthclose::CloseLine>& lines() const { return lines_; }
    report::ReportLayout& closeSheet() { return sheet_; }

    // Opens the lines behind one of a line's figures (the left one unless the right-hand
    // columns were clicked): a double-click or Enter on the line does.
    void openLines(const monthclose::CloseLine& line, bool left);

  private:
    struct Ui {
        QDateEdit* month;
        QPushButton* queryButton;
        QPushButton* printButton;
        QPushButton* closeButton;
        ResultGrid* grid;
        QLabel* verdict;
    };
    Ui buildForm();
    void openCurrentLines(int gridColumn);

    Database& db_;
    const Ui ui_;
    QList<monthclose::CloseLine> lines_;
    QDate closedMonth_;
    std::unique_ptr<ResultSet> rows_;
    report::ReportLayout sheet_;
};

}  // namespace orbista
