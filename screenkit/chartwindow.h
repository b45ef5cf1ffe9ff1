#pragma once

#include "common/prompts.h"
#include "db/chartdata.h"

#include <QDialog>

class QPainter;
class QPagedPaintDevice;

namespace orbista {

// The 图表 window of an income screen: the period's groups as bars ("groupsChart") and the
// twelve months' totals as a line ("monthsChart"), amounts in yuan; printed, or exported as
// PNG or PDF, as one page. File names are asked through the prompter; a failed write leaves
// no file behind and tells the operator why.
class ChartWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ChartWindow(ChartData data, QWidget* parent = nullptr);
    ~ChartWindow() override;

    const ChartData& data() const { return data_; }

    // Each writes the page and returns the operator's text of what went wrong, empty when
    // the file was written whole.
    QString writePng(const QString& path) const;
    QString writePdf(const QString& path) const;

  public Q_SLOTS:
    void printWithDialog();  // 打印: the printer dialog, or ORBISTA_PRINT_TO_PDF's file
    void exportPng();        // 导出PNG
    void exportPdf();        // 导出PDF

  private:
    // Draws the page on a PDF writer or a printer, fitted inside its margins.
    void paintPage(QPainter& painter, QPagedPaintDevice& device) const;
    void exportAs(const QString& kind, const QString& filter);
    void record(const QString& output);

    ChartData data_;
};

// Opens the chart of `data` over `screen`, through the prompter.
void showChart(QWidget* screen, ChartData data);

}  // namespace orbista
