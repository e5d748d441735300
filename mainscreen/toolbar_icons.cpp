/*
 * Paints the toolbar button icons with QPainter instead of loading image files. toolbarIcon asks
 * paintToolbarIcon for 16, 24 and 32 pixel versions; each fills a transparent square, scales the
 * painter from a 24 unit grid and runs every drawing in a table whose index matches the button
 * index. The drawings are built from shared helpers for pages, text lines, plus signs, pencils,
 * curves, letters and justified lines that use the same small palette and round-jointed pens.
 */
#include "mainscreen/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vt::mainscreen {
namespace {

// Every icon is drawn on a 24 x 24 grid and scaled to the size asked for.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 90, 190);
const QColor kGreen(30, 140, 60);
const QColor kRed(200, 30, 30);
const QColor kTan(225, 180, 80);
const QColor kGray(150, 150, 150);

// Round joins and caps keep the thick strokes free of sharp corners once they are scaled down.
QPen inkPen(qreal w = 1.2, QColor c = kInk) {
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A page outline with its top right corner clipped 5 units for a fold: for the rectangle 4, 2.5,
// 13, 18 the right edge is at 17, so the cut runs from 12 on the top to 7.5 on the right edge.
void page(QPainter& p, QRectF r, bool fold = true) {
    QPainterPath path;
    const qreal f = fold ? 5 : 0;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - f, r.top());
    path.lineTo(r.right(), r.top() + f);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawPath(path);
    if (fold) {
        QPainterPath corner;
        corner.moveTo(r.right() - f, r.top());
        corner.lineTo(r.right() - f, r.top() + f);
        corner.lineTo(r.right(), r.top() + f);
        p.setBrush(Qt::NoBrush);
        p.drawPath(corner);
    }
}

// Draws n grey lines, gap units apart, starting at y0.
void textLines(QPainter& p, qreal x0, qreal x1, qreal y0, int n, qreal gap = 3) {
    p.setPen(inkPen(1, kGray));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y0 + i * gap), QPointF(x1, y0 + i * gap));
}

// r is half the length of each arm.
void plus(QPainter& p, QPointF c, qreal r, QColor colour = kGreen) {
    p.setPen(inkPen(2.4, colour));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

// The painter is moved to the tip and turned 45 degrees counter-clockwise, so the body runs up and
// to the right from the tip; the nib triangle fills the first 3 units and the body the remaining
// len - 3.
void pencil(QPainter& p, QPointF tip, qreal len = 11) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(inkPen(1));
    p.setBrush(QColor(240, 200, 60));
    p.drawRect(QRectF(3, -1.8, len - 3, 3.6));
    QPainterPath nib;
    nib.moveTo(0, 0);
    nib.lineTo(3, -1.8);
    nib.lineTo(3, 1.8);
    nib.closeSubpath();
    p.setBrush(QColor(250, 230, 190));
    p.drawPath(nib);
    p.restore();
}

// An S-shaped rising curve from 4, bottom to 20, top, passing 11, top + 6.
void curve(QPainter& p, QColor colour, qreal top = 4, qreal bottom = 20) {
    QPainterPath path;
    path.moveTo(4, bottom);
    path.cubicTo(8, bottom, 7, top + 6, 11, top + 6);
    path.cubicTo(15, top + 6, 13, top, 20, top);
    p.setPen(inkPen(1.8, colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The pixel size is rounded to whole pixels; drawing one letter in the middle of box.
void letter(QPainter& p, QRectF box, const QString& s, qreal pixelSize, QColor colour, bool bold = true) {
    QFont f("DejaVu Sans");
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, s);
}

// Lines of text set flush left or flush right.
void justifiedLines(QPainter& p, bool left) {
    p.setPen(inkPen(2));
    const qreal lengths[5] = {17, 11, 17, 9, 14};
    for (int i = 0; i < 5; ++i) {
        qreal y = 4 + i * 4;
        // Flush left lines start at 3.5 and flush right lines end at 20.5: a line of 11 set right
        // starts at 9.5.
        qreal x0 = left ? 3.5 : 20.5 - lengths[i];
        p.drawLine(QPointF(x0, y), QPointF(x0 + lengths[i], y));
    }
}

// One drawing per button index; separators and unknown indices draw nothing.
struct IconDrawing {
    // Button index the drawing answers to, as passed to toolbarIcon.
    int index;
    void (*draw)(QPainter& p);
};

constexpr IconDrawing kIcons[] = {
    // New: a blank page and a plus
    {1,
     [](QPainter& p) {
         // The plus sits over the page's lower right corner.
         page(p, QRectF(4, 2.5, 13, 18));
         plus(p, QPointF(18, 18), 3.5);
     }},
    // Open: a folder with its flap open
    {2,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(kTan.darker(115));
         QPainterPath back;
         // The back of the folder, with its tab, is a darker tan than the flap drawn over it.
         back.moveTo(2.5, 19.5);
         back.lineTo(2.5, 5.5);
         back.lineTo(8.5, 5.5);
         back.lineTo(10.5, 7.5);
         back.lineTo(19.5, 7.5);
         back.lineTo(19.5, 19.5);
         back.closeSubpath();
         p.drawPath(back);
         QPainterPath flap;
         flap.moveTo(2.5, 19.5);
         flap.lineTo(6.5, 11.5);
         flap.lineTo(22.5, 11.5);
         flap.lineTo(19.5, 19.5);
         flap.closeSubpath();
         p.setBrush(kTan);
         p.drawPath(flap);
     }},
    // Print: a printer with a sheet
    {3,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(kPaper);
         // The sheet is drawn before the printer body so the body covers its lower part.
         p.drawRect(QRectF(7, 2.5, 10, 7));
         p.setBrush(QColor(200, 200, 205));
         p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(7, 14, 10, 7.5));
         textLines(p, 9, 15, 16.5, 2, 2.5);
         p.setPen(Qt::NoPen);
         p.setBrush(kGreen);
         p.drawEllipse(QPointF(18, 11.5), 1, 1);
     }},
    // Backup: a disk with an arrow going in
    {4,
     [](QPainter& p) {
         p.setPen(inkPen());
         // The arrow starts above the disk's top edge at 8.5 and points down into it.
         p.setBrush(kBlue);
         p.drawRoundedRect(QRectF(3.5, 8.5, 15, 13), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(6.5, 8.5, 9, 5));
         p.setBrush(QColor(210, 210, 215));
         p.drawRect(QRectF(7, 16.5, 8, 5));
         p.setPen(inkPen(2.2, kGreen));
         p.drawLine(QPointF(19, 2), QPointF(19, 9));
         p.drawLine(QPointF(16, 6.5), QPointF(19, 9.5));
         p.drawLine(QPointF(22, 6.5), QPointF(19, 9.5));
     }},
    // Restore: a box and an arrow coming back out of it
    {5,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(kTan);
         p.drawRect(QRectF(3.5, 12.5, 17, 9));
         p.drawLine(QPointF(3.5, 15.5), QPointF(20.5, 15.5));
         QPainterPath arc;
         arc.moveTo(12, 14);
         arc.cubicTo(12, 6, 15, 4, 20, 4);
         p.setPen(inkPen(2.2, kGreen));
         p.setBrush(Qt::NoBrush);
         p.drawPath(arc);
         p.drawLine(QPointF(17, 1.5), QPointF(20, 4));
         p.drawLine(QPointF(17, 6.5), QPointF(20, 4));
     }},
    // Delete: a red cross
    {9,
     [](QPainter& p) {
         // The thickest stroke in the set, so the cross still reads at 16 pixels.
         p.setPen(inkPen(3.2, kRed));
         p.drawLine(QPointF(5, 5), QPointF(19, 19));
         p.drawLine(QPointF(19, 5), QPointF(5, 19));
     }},
    // Crop: two crop marks
    {10,
     [](QPainter& p) {
         p.setPen(inkPen(2.2));
         // Two L shapes, each turned against the other, overlapping in the middle of the grid.
         p.drawPolyline(QPolygonF({QPointF(7, 2), QPointF(7, 17), QPointF(22, 17)}));
         p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(17, 7), QPointF(17, 22)}));
     }},
    // Dictionary: a book with letters
    {11,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(QColor(150, 70, 40));
         p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(6.5, 18.5, 13, 3));
         // The letters are in paper white on the dark cover.
         letter(p, QRectF(4.5, 3, 15, 15), "Ab", 9, kPaper);
     }},
    // Text size: a large and a small letter
    {15,
     [](QPainter& p) {
         letter(p, QRectF(0, 2, 15, 20), "A", 17, kInk);
         letter(p, QRectF(12, 8, 12, 14), "a", 11, kBlue);
     }},
    // Left justify
    {16, [](QPainter& p) { justifiedLines(p, true); }},
    // Right justify
    {17, [](QPainter& p) { justifiedLines(p, false); }},
    // Litho Mode: a column of limestone bricks
    {21,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(QColor(150, 200, 235));
         p.drawRect(QRectF(3.5, 3.5, 17, 17));
         // Three lines split the 17 unit square into four rows 4.25 units high; the vertical
         // joints sit at 12 and 20 in rows 0 and 2 and at 8 and 16 in rows 1 and 3, so the bricks
         // are staggered.
         p.setPen(inkPen(1));
         for (int r = 1; r < 4; ++r)
             p.drawLine(QPointF(3.5, 3.5 + r * 4.25), QPointF(20.5, 3.5 + r * 4.25));
         for (int r = 0; r < 4; ++r) {
             qreal x = r % 2 ? 8 : 12;
             qreal y = 3.5 + r * 4.25;
             p.drawLine(QPointF(x, y), QPointF(x, y + 4.25));
             p.drawLine(QPointF(x + 8, y), QPointF(x + 8, y + 4.25));
         }
     }},
    // Acc Mode: accessory marks on a lithology band
    {22,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(QColor(250, 235, 150));
         p.drawRect(QRectF(3.5, 3.5, 17, 17));
         p.setBrush(kInk);
         p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
         p.drawEllipse(QPointF(16, 15), 1.6, 1.6);
         p.setBrush(Qt::NoBrush);
         p.drawPolygon(QPolygonF({QPointF(15, 5.5), QPointF(18.5, 11), QPointF(11.5, 11)}));
         p.drawLine(QPointF(6, 16), QPointF(11, 16));
         p.drawLine(QPointF(8.5, 13.5), QPointF(8.5, 18.5));
     }},
    // Texture Mode: stringers across a band
    {23,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(QColor(220, 220, 220));
         p.drawRect(QRectF(3.5, 3.5, 17, 17));
         p.setPen(inkPen(1.8, kBlue));
         // Three waves 4.5 units apart, at 7.5, 12 and 16.5.
         for (int r = 0; r < 3; ++r) {
             QPainterPath wave;
             qreal y = 7.5 + r * 4.5;
             wave.moveTo(5, y);
             wave.cubicTo(8, y - 2.5, 10, y + 2.5, 12, y);
             wave.cubicTo(14, y - 2.5, 16, y + 2.5, 19, y);
             p.setBrush(Qt::NoBrush);
             p.drawPath(wave);
         }
     }},
    // Fossil Mode: a coiled shell
    {24,
     [](QPainter& p) {
         p.setPen(inkPen(1.6, QColor(120, 70, 30)));
         p.setBrush(QColor(240, 220, 180));
         p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
         QPainterPath spiral;
         // 81 points turn the angle from 0 to 12.8 radians, about two turns, while the radius
         // grows from 0.9 to 0.9 + 12.8 × 0.58 ≈ 8.32, ending just inside the 8.5 unit shell.
         for (int i = 0; i <= 80; ++i) {
             double a = i * 0.16;
             double r = 0.9 + a * 0.58;
             QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
             if (i == 0)
                 spiral.moveTo(pt);
             else
                 spiral.lineTo(pt);
         }
         p.setBrush(Qt::NoBrush);
         p.drawPath(spiral);
     }},
    // Edit Header: a page of fields and a pencil
    {25,
     [](QPainter& p) {
         page(p, QRectF(3, 2.5, 14, 19));
         textLines(p, 5.5, 14, 7, 4, 3.5);
         pencil(p, QPointF(12, 21), 12);
     }},
    // Curve Adjust: a curve and the up and down arrows of a shift
    {26,
     [](QPainter& p) {
         curve(p, kRed);
         p.setPen(inkPen(1.8, kGreen));
         // An up arrow on the left and a down arrow on the right of the curve.
         p.drawLine(QPointF(5, 3), QPointF(5, 11));
         p.drawLine(QPointF(3, 5), QPointF(5, 3));
         p.drawLine(QPointF(7, 5), QPointF(5, 3));
         p.drawLine(QPointF(19, 13), QPointF(19, 21));
         p.drawLine(QPointF(17, 19), QPointF(19, 21));
         p.drawLine(QPointF(21, 19), QPointF(19, 21));
     }},
    // Data Entry: a table and a pencil
    {27,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 3.5, 16, 14));
         p.setPen(inkPen(1, kGray));
         for (int r = 1; r < 4; ++r)
             p.drawLine(QPointF(2.5, 3.5 + r * 3.5), QPointF(18.5, 3.5 + r * 3.5));
         p.drawLine(QPointF(9, 3.5), QPointF(9, 17.5));
         pencil(p, QPointF(13, 21.5), 12);
     }},
    // Add Curve
    {28,
     [](QPainter& p) {
         curve(p, kBlue, 4, 20);
         plus(p, QPointF(17.5, 17.5), 3.5);
     }},
    // Curve Attributes: a curve and colour swatches
    {29,
     [](QPainter& p) {
         // The curve is kept in the upper part of the grid to leave room for the swatches below
         // it.
         curve(p, kBlue, 3, 13);
         p.setPen(inkPen(1));
         p.setBrush(kRed);
         p.drawRect(QRectF(3.5, 16.5, 5, 5));
         p.setBrush(kGreen);
         p.drawRect(QRectF(9.5, 16.5, 5, 5));
         p.setBrush(kBlue);
         p.drawRect(QRectF(15.5, 16.5, 5, 5));
     }},
    // Scale Change: a ruler
    {30,
     [](QPainter& p) {
         p.save();
         // The ruler is drawn centred on the origin and turned 35 degrees counter-clockwise about
         // the middle of the grid.
         p.translate(12, 12);
         p.rotate(-35);
         p.setPen(inkPen());
         p.setBrush(QColor(245, 215, 110));
         p.drawRect(QRectF(-10.5, -4, 21, 8));
         for (int i = 0; i < 9; ++i) {
             // Nine ticks 2.2 apart, from -8.5 to 9.1; even ticks reach the middle of the ruler at
             // 0 and odd ones stop at -1.5.
             qreal x = -8.5 + i * 2.2;
             p.drawLine(QPointF(x, -4), QPointF(x, i % 2 ? -1.5 : 0));
         }
         p.restore();
     }},
    // Edit Report: a report page
    {31,
     [](QPainter& p) {
         page(p, QRectF(4, 2.5, 15, 19));
         letter(p, QRectF(5, 4, 9, 8), "R", 8, kRed);
         textLines(p, 6.5, 16, 13, 3, 3);
     }},
    // Word Report: a document with a W
    {32,
     [](QPainter& p) {
         page(p, QRectF(4, 2.5, 15, 19));
         letter(p, QRectF(4, 4, 15, 11), "W", 10, kBlue);
         textLines(p, 6.5, 16, 16, 2, 2.5);
     }},
    // Expenses: a sheet with a currency sign
    {33,
     [](QPainter& p) {
         p.setPen(inkPen());
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 3.5, 19, 17));
         p.setPen(inkPen(1, kGray));
         for (int r = 1; r < 4; ++r)
             p.drawLine(QPointF(2.5, 3.5 + r * 4.25), QPointF(21.5, 3.5 + r * 4.25));
         p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 20.5));
         letter(p, QRectF(9, 4, 12, 16), "$", 13, kGreen);
     }},
    // Help: a question mark in a circle
    {34,
     [](QPainter& p) {
         p.setPen(inkPen(1.2, kBlue.darker(130)));
         p.setBrush(kBlue);
         p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
         letter(p, QRectF(2.5, 2.5, 19, 19), "?", 14, kPaper);
     }},
};

// Every drawing with a matching index is run; an index without one leaves the pixmap transparent.
void drawIcon(QPainter& p, int index) {
    for (const IconDrawing& icon : kIcons)
        if (icon.index == index) icon.draw(p);
}

} // namespace

QPixmap paintToolbarIcon(int index, int size) {
    QPixmap pm(size, size);
    // The unpainted parts stay transparent so the toolbar shows through them.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 24 unit grid onto the requested size: at 16 pixels each unit is two thirds of a
    // pixel.
    p.scale(size / 24.0, size / 24.0);
    drawIcon(p, index);
    return pm;
}

QIcon toolbarIcon(int index) {
    QIcon icon;
    // Holding three painted sizes lets QIcon pick the closest one instead of scaling a single
    // bitmap.
    for (int size : {16, 24, 32})
        icon.addPixmap(paintToolbarIcon(index, size));
    return icon;
}

} // namespace vt::mainscreen
