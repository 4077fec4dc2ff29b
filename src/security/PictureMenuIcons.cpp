/*
 * Draws the nine picture-menu icons with QPainter, built from a few shape helpers. draw scales the
 * painter so every helper works on a 32 by 32 grid, then layers helpers for each entry, for
 * example a box with a magnifier on top for entry 5. An entry outside 1 to 9 gives a blank
 * transparent pixmap.
 */
#include "security/PictureMenuIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled.
void page(QPainter& p) {
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    // A sheet with its top-right corner cut off: that edge runs from (20, 2) to (26, 8).
    sheet.moveTo(6, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(QPen(QColor(70, 110, 180), 1.5));
    // Four text lines at y 11, 15, 19 and 23; the next step, 27, is past 25.
    for (int y = 11; y <= 25; y += 4)
        p.drawLine(10, y, 22, y);
}

void box(QPainter& p) {
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(4, 12, 22, 16);
    p.setBrush(QColor(225, 180, 120));
    // The two polygons are the lid and the right side, drawn after the front so they cover its
    // edges.
    p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(9, 6), QPointF(31, 6), QPointF(26, 12)}));
    p.drawPolygon(QPolygonF({QPointF(26, 12), QPointF(31, 6), QPointF(31, 22), QPointF(26, 28)}));
}

void magnifier(QPainter& p) {
    p.setBrush(QColor(220, 240, 255, 200));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawEllipse(QPointF(20, 20), 6, 6);
    // The handle starts near the lens rim: the lens is centred at (20, 20) with radius 6, and
    // (24.5, 24.5) is about 6.4 from the centre.
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24.5, 24.5), QPointF(30, 30));
}

void badge(QPainter& p, const QColor& colour, bool plus) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // A disc of radius 7 centred at (9, 23). The first white bar makes a minus, and the second bar
    // turns it into a plus.
    p.drawEllipse(QPointF(9, 23), 7, 7);
    p.setPen(QPen(Qt::white, 2.5));
    p.drawLine(QPointF(5, 23), QPointF(13, 23));
    if (plus)
        p.drawLine(QPointF(9, 19), QPointF(9, 27));
}

void arrows(QPainter& p) {
    p.setPen(QPen(QColor(20, 120, 20), 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: the arc starts at 30 degrees and sweeps 240 degrees
    // counter-clockwise.
    p.drawArc(QRectF(3, 14, 16, 16), 30 * 16, 240 * 16);
    p.setBrush(QColor(20, 120, 20));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(14, 13), QPointF(20, 15), QPointF(15, 20)}));
}

void chart(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(4, 28, 29, 28);
    p.drawLine(4, 28, 4, 3);
    const QColor colours[] = {QColor(200, 60, 60), QColor(60, 140, 60), QColor(60, 90, 200)};
    const int heights[] = {10, 18, 24};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // The bars stand on the axis at y 28, with heights 10, 18 and 24, placed 7 units apart
        // from x 8.
        p.drawRect(8 + i * 7, 28 - heights[i], 5, heights[i]);
    }
}

void coins(QPainter& p) {
    p.setPen(QPen(QColor(140, 100, 0), 1.5));
    p.setBrush(QColor(240, 200, 60));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(14, 20 - i * 5, 16, 8));
    badge(p, QColor(30, 140, 30), true);
    // The translation moves the second badge 14 units up, so the red minus sits at (9, 9) above
    // the green plus.
    p.translate(0, -14);
    badge(p, QColor(190, 30, 30), false);
}

void book(QPainter& p) {
    p.setPen(QPen(QColor(40, 30, 90), 1));
    p.setBrush(QColor(60, 60, 150));
    p.drawRoundedRect(QRectF(5, 3, 22, 27), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(23, 5, 3, 23));
    p.setPen(QPen(QColor(230, 200, 80), 2));
    p.drawLine(10, 10, 20, 10);
    p.drawLine(10, 14, 18, 14);
}

void door(QPainter& p) {
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(4, 3, 15, 26);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(16, 17), 1.5, 1.5);
    p.setPen(QPen(QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 30));
    p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(25, 11), QPointF(25, 21)}));
}

} // namespace

QPixmap PictureMenuIcons::draw(int entry, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For a 64-pixel icon the factor is 2, so the grid point (26, 8) lands at (52, 16).
    p.scale(size / 32.0, size / 32.0);
    switch (entry) {
    case 1:
        page(p);
        break;
    case 2:
        box(p);
        badge(p, QColor(30, 140, 30), true);
        break;
    case 3:
        box(p);
        arrows(p);
        break;
    case 4:
        page(p);
        magnifier(p);
        break;
    case 5:
        box(p);
        magnifier(p);
        break;
    case 6:
        chart(p);
        break;
    case 7:
        coins(p);
        break;
    case 8:
        book(p);
        break;
    case 9:
        door(p);
        break;
    default:
        break;
    }
    return pixmap;
}
