#include "report/pagepainter.h"

#include "report/textfit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orbista::report {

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

}  // namespace

void paintPage(const Page& page, QPainter& painter, const QRectF& target) {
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
    fonts.reserve(page.style->fonts.size());
    metrics.reserve(page.style->fonts.size());
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    for (const FontSpec& fontDef : page.style->fonts) {
        fonts.push_back(deviceFont(fontDef, sy, dpi > 0 ? dpi : 96));
        metrics.emplace_back(fonts.back(), painter.device());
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
            drawFromBaseline(painter, metrics[static_cast<std::size_t>(currentFont)], map(t.rect),
                             t);
        } else {
            painter.drawText(map(t.rect), static_cast<int>(t.alignment | Qt::TextDontClip), t.text);
        }
    }
    painter.restore();
}

void paintPage(const Page& page, QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device) {
        return;
    }
    paintPage(page, painter, QRectF(0, 0, device->width(), device->height()));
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
