#pragma once

#include "report/paginator.h"
#include "report/reportpage.h"

#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QPagedPaintDevice;
class QPdfWriter;

namespace orbista::report {

class TextRuns;

// Every function here throws ReportError with the operator's text when output fails.

// Writes every page to a PDF file, fonts embedded and text extractable.
void writePdf(const ReportDocument& document, const QString& path);
// Paints pages into a PDF file as pagination hands them over, keeping none.
class PdfPages : public PageReceiver {
  public:
    explicit PdfPages(QString path);
    ~PdfPages() override;

    void begin(const ReportDocument& outline, int pageCount) override;
    void page(Page&& page) override;
    void finish() override;

    // The same for pages already laid out.
    void paint(const Page& page);

  private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TextRuns> runs_;
    bool first_ = true;
};

// Sends every page to a configured printer (paper size and orientation set from the layout).
void printDocument(const ReportDocument& document, QPrinter& printer);
// Direct printing: the system's default printer, or, when the environment variable
// ORBISTA_PRINT_TO_PDF names a file, that PDF file instead (headless machines and CI).
void printToDefaultPrinter(const ReportDocument& document);

// The environment variable that turns printing into writing a PDF file.
inline constexpr const char* kPrintToPdfVariable = "ORBISTA_PRINT_TO_PDF";

}  // namespace orbista::report
