#pragma once

#include "report/sheetwriter.h"

#include <QStringList>
#include <QTemporaryFile>

namespace orbista::report {

// An .xlsx workbook of one sheet. Amounts are numeric cells shown "#,##0.00" holding exactly
// the decimal printed (the XML carries "90.15", never a binary neighbour of it), counts
// numeric cells, days and moments date cells ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"), anything
// else text. The title is bold and spans the table; captions are bold, and the rows above the
// first detail row stay in view when scrolling. Rows are kept in a temporary file as they come
// and the workbook is put together once they are all there.
class XlsxSheetWriter : public SheetWriter {
  public:
    XlsxSheetWriter(const QString& path, const QString& sheetName);

    void begin(const std::vector<double>& columnWidthsMm) override;
    void row(RowRole role, const std::vector<SheetCell>& cells) override;
    void finish() override;

  private:
    void put(const QByteArray& bytes);
    [[noreturn]] void fail() const;
    QByteArray sheetHead() const;

    QString path_;
    QString sheetName_;
    QTemporaryFile rows_;
    std::vector<double> widths_;
    QStringList merges_;
    int rowNumber_ = 0;
    int frozenRows_ = -1;  // rows above the first detail row, once there is one
};

}  // namespace orbista::report
