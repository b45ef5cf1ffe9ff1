#include "report/pagepainter.h"

#include "report/textfit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace orbista::report {

// Texts kept per face: a listing's names and dates come back page after page; its figures
// rarely do, and the cache is emptied when it grows past this.
constexpr qsizetype kRunsKept = 20000;

struct TextRuns::Cache {
    struct Run {
        QGlyphRun glyphs;       // positions from the start of the baseline
        double advance = 0;     // the width the text takes, in device pixels
        bool drawable = false;  // false: a character the face lacks, left to Qt's fallback
    };

    struct Face {
        QRawFont raw;
        QHash<QString, Run> runs;

        const Run& runOf(const QString& text) {
            auto it = runs.constFind(text);
            if (it != runs.constEnd()) {
                return *it;
            }
            if (runs.size() >= kRunsKept) {
                runs.clear();
            }
            return *runs.insert(text, make(text));
        }

        Run make(const QString& text) const {
            Run run;
            const QList<quint32> glyphs = raw.glyphIndexesForString(text);
            if (glyphs.isEmpty() || glyphs.contains(0u)) {
                return run;
            }
            const QList<QPointF> advances =
                raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            double x = 0;
            for (const QPointF& a : advances) {
                positions.push_back(QPointF(x, 0));
                x += a.x();
            }
            run.glyphs.setRawFont(raw);
            run.glyphs.setGlyphIndexes(glyphs);
            run.glyphs.setPositions(positions);
            run.advance = x;
            run.drawable = true;
            return run;
        }
    };

    // The face of `font` as the painter's device resolves it; null when there is none. It
    // stays where it is while later faces are added: a page holds on to all of its own.
    Face* faceOf(const QFont& font, const QPaintDevice* device) {
        const QFont resolved = device ? QFont(font, device) : font;
        const QString key =
            resolved.key() + u'@' + QString::number(device ? device->logicalDpiY() : 0);
        auto it = faces.find(key);
        if (it == faces.end()) {
            Face face;
            face.raw = QRawFont::fromFont(resolved);
            it = faces.emplace(key, std::move(face)).first;
        }
        return it->second.raw.isValid() ? &it->second : nullptr;
    }

    std::unordered_map<QString, Face> faces;  // its elements never move, unlike a QHash's
};

TextRuns::TextRuns() : cache_(std::make_unique<Cache>()) {}

TextRuns::~TextRuns() = default;

namespace {

constexpr double kMmPerPoint = kMmPerInch / 72.0;
// Thinnest line drawn, in device pixels, so hairlines stay visible on screen.
constexpr double kMinLinePx = 1.0;

// The size goes in points at the device's resolution, so a fraction of a pixel is kept and a
// text laid out to fit its frame is drawn no wider than measured.
QFont deviceFont(const FontSpec& fontDef, double pxPerMm, int deviceDpi) {
    QFont font = reportFont(fontDef);
    const double px = fontDef.pointSize * kMmPerPoint * pxPerMm;
    font.setPointSizeF(std::max(0.1, px * 72.0 / deviceDpi));
    return font;
}

// A text that Qt would lay out as one line, left or right in the middle of its frame, drawn
// from its baseline instead: Qt's call for a text in a frame lays out a paragraph for every
// text, most of the time a long listing takes to draw. Lines broken or cut, tabs and blanks at
// either end (where Qt's rules for blanks come in) and other alignments keep that call.
bool drawsFromBaseline(const PageText& t) {
    const Qt::Alignment horizontal = t.alignment & Qt::AlignHorizontal_Mask;
    if ((t.alignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter ||
        (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight)) {
        return false;
    }
    const QString& text = t.text;
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) {
        return false;
    }
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c) ||
               c == QChar::LineSeparator;
    });
}

// Where QPainter::drawText(frame, alignment, text) puts such a line: its height (ascent and
// descent) centred in the frame, its advance against the frame's left or right edge.
void drawFromBaseline(QPainter& painter, const QFontMetricsF& metrics, const QRectF& frame,
                      const PageText& t) {
    const double top = frame.top() + (frame.height() - metrics.ascent() - metrics.descent()) / 2;
    double left = frame.left();
    if (t.alignment & Qt::AlignRight) {
        left = frame.right() - metrics.horizontalAdvance(t.text);
    }
    painter.drawText(QPointF(left, top + metrics.ascent()), t.text);
}

// The same from glyphs kept for the text; false when the text has none to draw from.
bool drawKept(QPainter& painter, TextRuns::Cache::Face& face, const QFontMetricsF& metrics,
              const QRectF& frame, const PageText& t) {
    const TextRuns::Cache::Run& run = face.runOf(t.text);
    if (!run.drawable) {
        return false;
    }
    const double top = frame.top() + (frame.height() - metrics.ascent() - metrics.descent()) / 2;
    double left = frame.left();
    if (t.alignment & Qt::AlignRight) {
        left = frame.right() - run.advance;
    }
    painter.drawGlyphRun(QPointF(left, top + metrics.ascent()), run.glyphs);
    return true;
}

}  // namespace

void paintPage(const Page& page, QPainter& painter, const QRectF& target, TextRuns* runs) {
    ensureReportFonts();
    if (!page.style || page.style->paperMm.isEmpty()) {
        return;
    }
    const double sx = target.width() / page.style->paperMm.width();
    const double sy = target.height() / page.style->paperMm.height();
    const double ox = target.x();
    const double oy = target.y();
    auto map = [&](const QRectF& r) {
        return QRectF(ox + r.x() * sx, oy + r.y() * sy, r.width() * sx, r.height() * sy);
    };
    auto mapPoint = [&](const QPointF& p) { return QPointF(ox + p.x() * sx, oy + p.y() * sy); };
    auto pen = [&](double widthMm) {
        QPen p(Qt::black);
        p.setWidthF(std::max(kMinLinePx, widthMm * sx));
        p.setCapStyle(Qt::SquareCap);
        return p;
    };

    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const PageFrame& f : page.frames) {
        painter.setPen(pen(f.widthMm));
        painter.drawRect(map(f.rect));
    }
    for (const PageLine& l : page.lines) {
        painter.setPen(pen(l.widthMm));
        painter.drawLine(mapPoint(l.line.p1()), mapPoint(l.line.p2()));
    }

    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    std::vector<TextRuns::Cache::Face*> faces;
    fonts.reserve(page.style->fonts.size());
    metrics.reserve(page.style->fonts.size());
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    for (const FontSpec& fontDef : page.style->fonts) {
        fonts.push_back(deviceFont(fontDef, sy, dpi > 0 ? dpi : 96));
        metrics.emplace_back(fonts.back(), painter.device());
        faces.push_back(runs ? runs->cache().faceOf(fonts.back(), painter.device()) : nullptr);
    }
    painter.setPen(Qt::black);
    int currentFont = -1;
    for (const PageText& t : page.texts) {
        if (t.text.isEmpty()) {
            continue;
        }
        if (t.font != currentFont && t.font >= 0 && t.font < static_cast<int>(fonts.size())) {
            painter.setFont(fonts[t.font]);
            currentFont = t.font;
        }
        if (currentFont >= 0 && drawsFromBaseline(t)) {
            const auto font = static_cast<std::size_t>(currentFont);
            const QRectF frame = map(t.rect);
            if (!faces[font] || !drawKept(painter, *faces[font], metrics[font], frame, t)) {
                drawFromBaseline(painter, metrics[font], frame, t);
            }
        } else {
            painter.drawText(map(t.rect), static_cast<int>(t.alignment | Qt::TextDontClip), t.text);
        }
    }
    painter.restore();
}

void paintPage(const Page& page, QPainter& painter, TextRuns* runs) {
    const QPaintDevice* device = painter.device();
    if (!device) {
        return;
    }
    paintPage(page, painter, QRectF(0, 0, device->width(), device->height()), runs);
}

QImage renderPageImage(const Page& page, double dotsPerInch) {
    if (!page.style) {
        return {};
    }
    const QSizeF mm = page.style->paperMm;
    const double pxPerMm = dotsPerInch / kMmPerInch;
    QImage image(static_cast<int>(std::lround(mm.width() * pxPerMm)),
                 static_cast<int>(std::lround(mm.height() * pxPerMm)), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(pxPerMm * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(page, painter);
    return image;
}

}  // namespace orbista::report
