#pragma once

#include "common/prompts.h"
#include "common/resultgrid.h"
#include "db/drill.h"

#include <QDialog>

class QLabel;

namespace orbista {

// "共 1,234 行，合计 5,678.90；所点金额 5,678.90，相符": the lines' count and sum, and whether
// they make the figure clicked (or by how much they miss it).
QString linesSummary(const Lines& lines, const LinesRequest& request);

// Column titles and forms for lines a screen has no detail columns of its own for: the
// usual charge and stock columns by their Chinese titles, the amount column as money.
QList<GridColumn> linesColumns(const ResultSet& rows, const QString& amountColumn);

// The lines behind a figure: a grid (sortable and copyable like every grid) with their count
// and sum, and an export of what it shows.
class LinesWindow : public QDialog {
    Q_OBJECT
  public:
    LinesWindow(QWidget* parent, const LinesRequest& request, Lines& lines,
                QList<GridColumn> columns);
    ResultGrid* grid() const { return grid_; }

  private:
    ResultGrid* grid_;
    QLabel* summary_;
};

// The session the prompter shows: the lines, read already.
class ReadLines : public LinesSession {
  public:
    ReadLines(LinesRequest request, Lines lines, QList<GridColumn> columns)
        : request_(std::move(request)), lines_(std::move(lines)), columns_(std::move(columns)) {}
    QString title() const override { return request_.title; }
    QString summary() const override { return linesSummary(lines_, request_); }
    int rowCount() const override { return lines_.count; }
    void showBlocking(QWidget* parent) override;

  private:
    LinesRequest request_;
    Lines lines_;
    QList<GridColumn> columns_;
};

}  // namespace orbista
