#pragma once

#include "report/paginator.h"
#include "report/reportpage.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

namespace orbista::report {

// Every function here throws ReportError with the operator's text when output fails.

// Writes every page to a PDF file, fonts embedded and text extractable.
void writePdf(const ReportDocument& document, const QString& path);
// Paints pages into a PDF file as pagination hands them over, keeping none. A document of
// `partsFrom` pages or more is drawn on two threads, each into a file of its own beside `path`,
// in turns of a few pages, and the two are joined into `path` at the end: drawing a page into
// a PDF is most of the time such a document takes.
class PdfPages : public PageReceiver {
  public:
    static constexpr int kPartsFrom = 64;

    explicit PdfPages(QString path, int partsFrom = kPartsFrom);
    ~PdfPages() override;

    void begin(const ReportDocument& outline, int pageCount) override;
    void page(Page&& page) override;
    void finish() override;

    class Painter;  // one PDF file and what draws into it
    class Part;     // a Painter on a thread of its own

  private:
    QString path_;
    int partsFrom_;
    std::unique_ptr<Painter> whole_;
    std::vector<std::unique_ptr<Part>> parts_;
    std::vector<int> pageParts_;  // the part of every page taken so far
};

// Sends every page to a configured printer (paper size and orientation set from the layout).
void printDocument(const ReportDocument& document, QPrinter& printer);
// Direct printing: the system's default printer, or, when the environment variable
// ORBISTA_PRINT_TO_PDF names a file, that PDF file instead (headless machines and CI).
void printToDefaultPrinter(const ReportDocument& document);

// The environment variable that turns printing into writing a PDF file.
inline constexpr const char* kPrintToPdfVariable = "ORBISTA_PRINT_TO_PDF";

}  // namespace orbista::report
