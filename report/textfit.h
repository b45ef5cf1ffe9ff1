#pragma once

#include "report/reportlayout.h"

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QFontMetricsF;

namespace orbista::report {

// Makes the layouts' Windows font names ("宋体") draw with the installed Chinese font; once.
void ensureReportFonts();

// The family and weight a page draws `spec` with; the caller sets the size.
QFont reportFont(const FontSpec& spec);

// Widths and heights of texts as pages draw them, in millimetres. A text is measured at a large
// size and scaled, so what is measured is the font's design, free of any screen's hinting.
// Keeps what it has measured; one measure serves one document (or one test).
// Without a GUI application there is no font to measure with: everything measures 0, so
// every text counts as fitting.
class TextMeasure {
  public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The width of the widest line of `text` ("\n" separates lines).
    double widthMm(const FontSpec& font, const QString& text);
    // The distance from one line to the next.
    double lineHeightMm(const FontSpec& font);
    // Whether every line of `text` is no wider than `frame` and, for a text of several lines,
    // all of them are no taller than it.
    bool fits(const FontSpec& font, const QString& text, const QSizeF& frame);
    // `text` shortened to end in "…" so that it is no wider than `widthMm`.
    QString elided(const FontSpec& font, const QString& text, double widthMm);

  private:
    struct Face;
    Face* face(const FontSpec& font);
    double lineWidthMm(const FontSpec& font, QStringView line);

    bool enabled_ = false;
    QHash<QString, std::shared_ptr<Face>> faces_;
    Face* lastFace_ = nullptr;
    QString lastFamily_;
    bool lastBold_ = false;
};

// What prints in a frame once the text is made to fit it.
struct FittedText {
    QString text;      // as drawn: blanks closed up, lines broken with "\n", or cut with "…"
    FontSpec font;     // the item's font, or a smaller one
    bool cut = false;  // part of the text is not drawn
};

// Makes `text` fit a frame of `frame` mm, in this order:
//  - blanks that only spread a caption out ("金      额") close up;
//  - the font shrinks, down to 70 % of its size but not below 6 pt (a smaller font stays);
//  - a figure (`figure`: an amount, a count) shrinks further: a figure is never broken or cut;
//  - other text breaks into lines, if the frame is tall enough for two, at the largest size
//    from the font's down to that floor whose lines all fit;
//  - what still does not fit is cut at that floor, ending in "…", on as many lines as fit.
// A text that fits is returned as it is.
FittedText fitText(TextMeasure& measure, const QString& text, const FontSpec& font,
                   const QSizeF& frame, bool figure);

// Whether a text reads as a figure: digits with grouping commas, a decimal point, a sign, a
// currency or percent sign ("￥1,234.50", "-3", "12%").
bool looksLikeFigure(QStringView text);

}  // namespace orbista::report
