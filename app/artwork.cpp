/*
 * Draws the application's pictures in code. The banner is a diagonal three-stop gradient overlaid
 * with faint white circles, and the background brush is a vertical gradient. Command icons are
 * 64-pixel rounded tiles showing a single character, whose tile colour is picked from five colours
 * by that character's code. Category icons reuse the command icon with the first character of the
 * category caption.
 */
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orbista::artwork {

QPixmap banner(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x15, 0x3E, 0x75));
    g.setColorAt(0.6, QColor(0x2C, 0x7B, 0xB6));
    g.setColorAt(1, QColor(0x7F, 0xC4, 0xE8));
    // The gradient fill covers every pixel, so the pixmap's uninitialised content never shows.
    p.fillRect(pixmap.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    for (int i = 0; i < 6; ++i) {
        // Six circles are centred on the bottom edge, stepping 120 pixels left from the right
        // edge, with radii growing from 90 to 190.
        p.drawEllipse(QPoint(size.width() - 120 * i, size.height()), 90 + 20 * i, 90 + 20 * i);
    }
    return pixmap;
}

QBrush backgroundBrush() {
    // The gradient spans y from 0 to 800; below that, the default pad spread repeats the end
    // colour.
    QLinearGradient g(0, 0, 0, 800);
    g.setColorAt(0, QColor(0xF4, 0xF8, 0xFB));
    g.setColorAt(1, QColor(0xDD, 0xE8, 0xF1));
    return QBrush(g);
}

QIcon commandIcon(const QString& glyph) {
    static const QColor palette[] = {QColor(0x2C, 0x7B, 0xB6), QColor(0x1A, 0x93, 0x6F),
                                     QColor(0xC0, 0x6C, 0x1E), QColor(0x8E, 0x44, 0xAD),
                                     QColor(0xC0, 0x39, 0x2B)};
    const QChar c = glyph.isEmpty() ? QChar(u'·') : glyph[0];
    // For example, 'A' is 65, and 65 % 5 = 0 gives the first blue. An empty glyph falls back to
    // '·' (183), and 183 % 5 = 3 gives the purple.
    const QColor colour = palette[c.unicode() % 5];
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(tile, colour);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString(c));
    return QIcon(pixmap);
}

QIcon categoryIcon(Category c) {
    // Only the caption's first character is used, so categories whose captions start alike get the
    // same icon.
    return commandIcon(categoryCaption(c).left(1));
}

}  // namespace orbista::artwork
