#pragma once

#include "report/sheetwriter.h"

#include <QFile>
#include <QString>

namespace orbista::report {

// CSV in UTF-8 with a byte-order mark (so spreadsheet programs read the Chinese text),
// comma-separated, quoted where needed, CRLF line ends; every cell the text as printed. Each
// row goes to the file as it comes.
class CsvSheetWriter : public SheetWriter {
  public:
    explicit CsvSheetWriter(const QString& path);

    void begin(const std::vector<double>& columnWidthsMm) override;
    void row(RowRole role, const std::vector<SheetCell>& cells) override;
    void finish() override;

  private:
    void put(const QByteArray& bytes);

    QString path_;
    QFile file_;
};

}  // namespace orbista::report
