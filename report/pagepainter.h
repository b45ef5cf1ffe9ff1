#pragma once

#include "report/reportpage.h"

#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;

namespace orbista::report {

// The glyphs of the texts a document repeats (dates, names, departments, captions), kept from
// page to page for one painter: a text found here is drawn without being laid out again.
// Used on one thread at a time.
class TextRuns {
  public:
    TextRuns();
    ~TextRuns();
    TextRuns(const TextRuns&) = delete;
    TextRuns& operator=(const TextRuns&) = delete;

    struct Cache;
    Cache& cache() { return *cache_; }

  private:
    std::unique_ptr<Cache> cache_;
};

// Paints one laid-out page, scaled from millimetres so that the paper fills `target`
// (device coordinates of the painter). Text uses the layout's font names through the report
// font substitutions, so "宋体" draws with the installed Chinese font.
// `runs`, when given, keeps the glyphs of the texts drawn for the next pages of the same
// painter.
void paintPage(const Page& page, QPainter& painter, const QRectF& target, TextRuns* runs = nullptr);
// The same, filling the painter's whole device (a printer page with full-page on, a PDF
// page without margins, an image).
void paintPage(const Page& page, QPainter& painter, TextRuns* runs = nullptr);

// The page as an image at `dotsPerInch`, white paper.
QImage renderPageImage(const Page& page, double dotsPerInch);

}  // namespace orbista::report
