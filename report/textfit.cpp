#include "report/textfit.h"

#include "common/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <cmath>

namespace orbista::report {

namespace {

constexpr double kMmPerPoint = kMmPerInch / 72.0;
// Texts are measured at this many pixels to the em and scaled to their point size.
constexpr int kMeasuringPixels = 1000;
// A shrunk font keeps this much of its size, and no less than kFloorPoints.
constexpr double kFloorShare = 0.7;
constexpr double kFloorPoints = 6;
// Sizes a text is tried at while breaking it into lines, and what a shrunk size rounds to.
constexpr double kWrapStepPoints = 0.5;
constexpr double kSizeStepPoints = 0.1;
// Shrinking aims a little inside the frame, so that a device rounding its font sizes still
// keeps the text in.
constexpr double kAimShare = 0.98;
constexpr double kTolerance = 1e-6;
const QChar kEllipsis(0x2026);

FontSpec sized(FontSpec font, double points) {
    font.pointSize = points;
    return font;
}

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

int longestBlankRun(QStringView text) {
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        run = isBlank(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Every run of two or more blanks cut to `keep` blanks; single blanks stay.
QString closeUpBlanks(const QString& text, int keep) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        while (j < text.size() && isBlank(text[j])) {
            ++j;
        }
        if (j - i >= 2) {
            out += QString(keep, u' ');
        } else {
            out += QStringView(text).mid(i, j - i);
        }
        if (j < text.size()) {
            out += text[j];
            ++j;
        }
        i = j;
    }
    return out;
}

// The text broken into lines no wider than `width`: at the places a line may end (after a
// Chinese character, at a blank), else between any two characters.
QStringList breakLines(TextMeasure& measure, const FontSpec& font, const QString& text,
                       double width) {
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) {
        ends << p;
    }
    QStringList lines;
    qsizetype start = 0;
    const auto fitsFrom = [&](qsizetype from, qsizetype to) {
        return measure.widthMm(font, text.mid(from, to - from).trimmed()) <= width + kTolerance;
    };
    while (start < text.size()) {
        qsizetype end = start;
        for (const qsizetype e : ends) {
            if (e <= start) {
                continue;
            }
            if (!fitsFrom(start, e)) {
                break;
            }
            end = e;
        }
        if (end == start) {
            // No place to break fits: as many characters as fit, at least one.
            QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, text);
            chars.setPosition(start);
            end = chars.toNextBoundary();
            for (qsizetype next = chars.toNextBoundary(); next > 0 && fitsFrom(start, next);
                 next = chars.toNextBoundary()) {
                end = next;
            }
        }
        lines << text.mid(start, end - start).trimmed();
        start = end;
        while (start < text.size() && isBlank(text[start])) {
            ++start;
        }
    }
    return lines;
}

}  // namespace

void ensureReportFonts() {
    static const bool installed = [] {
        installReportFonts();
        return true;
    }();
    Q_UNUSED(installed);
}

QFont reportFont(const FontSpec& spec) {
    ensureReportFonts();
    QFont font(spec.family);
    font.setBold(spec.bold);
    // Glyphs keep the widths of the font's design at every size, as the pages were laid out.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Widths kept per face: the captions and names a document repeats, not every figure of it.
constexpr qsizetype kWidthsKept = 20000;

struct TextMeasure::Face {
    explicit Face(const QFont& font) : metrics(font) {}
    QFontMetricsF metrics;
    QHash<QString, double> widths;  // in measuring pixels
};

TextMeasure::TextMeasure()
    : enabled_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (enabled_) {
        ensureReportFonts();
    }
}

TextMeasure::~TextMeasure() = default;

TextMeasure::Face* TextMeasure::face(const FontSpec& font) {
    // Most texts of a page are in the face the text before them was in.
    if (lastFace_ && font.bold == lastBold_ && font.family == lastFamily_) {
        return lastFace_;
    }
    const QString key = font.family + (font.bold ? u'!' : u' ');
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        QFont f = reportFont(font);
        f.setPixelSize(kMeasuringPixels);
        it = faces_.insert(key, std::make_shared<Face>(f));
    }
    lastFace_ = it->get();
    lastFamily_ = font.family;
    lastBold_ = font.bold;
    return lastFace_;
}

double TextMeasure::lineWidthMm(const FontSpec& font, QStringView line) {
    if (line.isEmpty()) {
        return 0;
    }
    const double em = font.pointSize * kMmPerPoint;
    Face* f = face(font);
    const QString key = line.toString();
    auto it = f->widths.constFind(key);
    double pixels = 0;
    if (it != f->widths.constEnd()) {
        pixels = *it;
    } else {
        pixels = f->metrics.horizontalAdvance(key);
        if (f->widths.size() >= kWidthsKept) {
            f->widths.clear();  // a long listing's names and figures rarely come back
        }
        f->widths.insert(key, pixels);
    }
    return pixels / kMeasuringPixels * em;
}

double TextMeasure::widthMm(const FontSpec& font, const QString& text) {
    if (!enabled_ || text.isEmpty()) {
        return 0;
    }
    double widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        widest = std::max(widest, lineWidthMm(font, line));
    }
    return widest;
}

double TextMeasure::lineHeightMm(const FontSpec& font) {
    if (!enabled_) {
        return 0;
    }
    return face(font)->metrics.lineSpacing() / kMeasuringPixels * font.pointSize * kMmPerPoint;
}

bool TextMeasure::fits(const FontSpec& font, const QString& text, const QSizeF& frame) {
    if (!enabled_ || text.isEmpty()) {
        return true;
    }
    // No glyph is wider than its em: a text short enough for that needs no measuring.
    const double em = font.pointSize * kMmPerPoint;
    if (!text.contains(u'\n') && static_cast<double>(text.size()) * em <= frame.width()) {
        return true;
    }
    if (widthMm(font, text) > frame.width() + kTolerance) {
        return false;
    }
    const auto lines = static_cast<double>(text.count(u'\n') + 1);
    return lines == 1 || lines * lineHeightMm(font) <= frame.height() + kTolerance;
}

QString TextMeasure::elided(const FontSpec& font, const QString& text, double widthMm) {
    if (!enabled_) {
        return text;
    }
    const double pixels = widthMm / (font.pointSize * kMmPerPoint) * kMeasuringPixels;
    QString shown = face(font)->metrics.elidedText(text, Qt::ElideRight, pixels);
    return shown.isEmpty() ? QString(kEllipsis) : shown;
}

FittedText fitText(TextMeasure& measure, const QString& text, const FontSpec& font,
                   const QSizeF& frame, bool figure) {
    if (measure.fits(font, text, frame) || frame.width() <= 0 || font.pointSize <= 0) {
        return {text, font};
    }
    const double width = frame.width();
    QString t = text;
    // Blanks that spread a caption out are the first to go.
    for (int keep = longestBlankRun(text) - 1; keep >= 0; --keep) {
        t = closeUpBlanks(text, keep);
        if (measure.fits(font, t, frame)) {
            return {t, font};
        }
    }
    const double floor =
        std::max(font.pointSize * kFloorShare, std::min(font.pointSize, kFloorPoints));
    const double needed = measure.widthMm(font, t);
    const double shrunk =
        std::floor(font.pointSize * width * kAimShare / needed / kSizeStepPoints) * kSizeStepPoints;
    if (shrunk >= floor || (figure && shrunk > 0)) {
        return {t, sized(font, shrunk)};
    }
    if (figure) {
        return {t, sized(font, font.pointSize * width * kAimShare / needed)};
    }
    // Lines, at the largest size two of them fit the frame's height.
    const double perPoint = measure.lineHeightMm(sized(font, 1));
    const double twoLines = perPoint > 0 ? frame.height() / (2 * perPoint) : 0;
    double size =
        std::min(font.pointSize, std::floor(twoLines / kWrapStepPoints) * kWrapStepPoints);
    for (; size >= floor - kTolerance; size -= kWrapStepPoints) {
        const FontSpec f = sized(font, size);
        const QStringList lines = breakLines(measure, f, t, width);
        if (static_cast<double>(lines.size()) * measure.lineHeightMm(f) <=
            frame.height() + kTolerance) {
            return {lines.join(u'\n'), f};
        }
        if (size > floor && size - kWrapStepPoints < floor) {
            size = floor + kWrapStepPoints;  // the floor itself is the last size tried
        }
    }
    // Cut at the floor, on as many lines as the height takes.
    const FontSpec f = sized(font, floor);
    const double lineHeight = measure.lineHeightMm(f);
    const qsizetype room =
        lineHeight > 0 ? std::max<qsizetype>(1, static_cast<qsizetype>(frame.height() / lineHeight))
                       : 1;
    const QStringList lines = breakLines(measure, f, t, width);
    QStringList shown = lines.mid(0, room - 1);
    shown << measure.elided(f, lines.mid(room - 1).join(QString()), width);
    return {shown.join(u'\n'), f, true};
}

bool looksLikeFigure(QStringView text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digit = true;
        } else if (!QStringView(u",.-+%￥¥ ").contains(c)) {
            return false;
        }
    }
    return digit;
}

}  // namespace orbista::report
