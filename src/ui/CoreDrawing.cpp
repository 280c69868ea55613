#include "ui/CoreDrawing.h"

#include "ui/Application.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace uc3842 {

namespace {

// A line of the drawing given by its first and last pixel column and row, both included.
void Bar(QPainter& p, int x1, int y1, int x2, int y2) {
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), Qt::black);
}

void HorizontalLine(QPainter& p, int y, int x1, int x2) {
    Bar(p, x1, y, x2, y + 1);
}
void VerticalLine(QPainter& p, int x, int y1, int y2) {
    Bar(p, x, y1, x + 1, y2);
}

// An open arrowhead: two 6-pixel strokes at 45 degrees back from the tip along `into`.
void Arrowhead(QPainter& p, QPointF tip, QPointF into) {
    const qreal d = 6.0 / std::sqrt(2.0);
    const QPointF across(-into.y(), into.x());
    QPainterPath head;
    head.moveTo(tip + d * into + d * across);
    head.lineTo(tip);
    head.lineTo(tip + d * into - d * across);
    // Unsmoothed, so the short strokes stay crisp at 1x.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.strokePath(head, QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.restore();
}

// Arrowheads at both ends of a dimension line between two tips.
void Arrowheads(QPainter& p, QPointF from, QPointF to) {
    QPointF along = to - from;
    along /= std::hypot(along.x(), along.y());
    Arrowhead(p, from, along);
    Arrowhead(p, to, -along);
}

// A capital letter drawn with 2-pixel strokes, clipped to its upright box w by h.
struct Letter {
    QPainterPath centre;
    qreal w;
    qreal h;
};

Letter LetterA() {
    const qreal w = 12, h = 14;
    QPainterPath c;
    c.moveTo(1, h + 1);
    c.lineTo(w / 2, -1);
    c.lineTo(w - 1, h + 1);
    c.moveTo(w * 0.27, h * 0.66);
    c.lineTo(w * 0.73, h * 0.66);
    return {c, w, h};
}

Letter LetterF() {
    const qreal w = 12, h = 15;
    QPainterPath c;
    c.moveTo(1, 0);
    c.lineTo(1, h);
    c.moveTo(0, 1);
    c.lineTo(w, 1);
    c.moveTo(0, 7);
    c.lineTo(w - 2, 7);
    return {c, w, h};
}

Letter LetterB() {
    const qreal w = 11, h = 15, m = 7;
    QPainterPath c;
    c.moveTo(1, 0);
    c.lineTo(1, h);
    const qreal r1 = (m - 1) / 2, r2 = (h - 1 - m) / 2;
    c.moveTo(0, 1);
    c.lineTo(w - 2 - r1, 1);
    c.arcTo(QRectF(w - 2 - 2 * r1, 1, 2 * r1, m - 1), 90, -180);
    c.lineTo(0, m);
    c.lineTo(w - 1 - r2, m);
    c.arcTo(QRectF(w - 1 - 2 * r2, m, 2 * r2, h - 1 - m), 90, -180);
    c.lineTo(0, h - 1);
    return {c, w, h};
}

Letter LetterC() {
    const qreal w = 11, h = 15, r = 4;
    QPainterPath c;
    c.moveTo(w, 1);
    c.lineTo(1 + r, 1);
    c.arcTo(QRectF(1, 1, 2 * r, h - 2), 90, 180);
    c.lineTo(w, h - 1);
    return {c, w, h};
}

Letter LetterD() {
    const qreal w = 11, h = 15, r = 4.5;
    QPainterPath c;
    c.moveTo(1, 0);
    c.lineTo(1, h);
    c.moveTo(0, 1);
    c.lineTo(w - 1 - r, 1);
    c.arcTo(QRectF(w - 1 - 2 * r, 1, 2 * r, h - 2), 90, -180);
    c.lineTo(0, h - 1);
    return {c, w, h};
}

QPainterPath Outline(const Letter& letter) {
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath box;
    box.addRect(0, 0, letter.w, letter.h);
    return stroker.createStroke(letter.centre).intersected(box);
}

// Upright, with the box's top-left pixel at (x, y).
void UprightLetter(QPainter& p, const Letter& letter, int x, int y) {
    p.fillPath(QTransform::fromTranslate(x, y).map(Outline(letter)), Qt::black);
}

// Turned a quarter turn anticlockwise, reading upwards, with the turned box's top-left at (x, y).
void TurnedLetter(QPainter& p, const Letter& letter, int x, int y) {
    const QTransform turn(0, -1, 1, 0, x, y + letter.w);
    p.fillPath(turn.map(Outline(letter)), Qt::black);
}

} // namespace

CoreDrawing::CoreDrawing(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

void CoreDrawing::Paint(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(0, 0, kWidth, kHeight), kOlive);

    // Front view: the core with its three legs pointing down and two open slots.
    HorizontalLine(p, 10, 85, 414);
    VerticalLine(p, 85, 10, 145);
    VerticalLine(p, 413, 10, 145);
    HorizontalLine(p, 144, 85, 151);
    HorizontalLine(p, 144, 207, 291);
    HorizontalLine(p, 144, 347, 414);
    for (int x : {150, 207, 290, 347}) VerticalLine(p, x, 64, 145);
    HorizontalLine(p, 64, 150, 208);
    HorizontalLine(p, 64, 290, 348);

    // Lower view: as wide as the front view, as high as the core is deep.
    HorizontalLine(p, 243, 85, 414);
    HorizontalLine(p, 301, 85, 414);
    for (int x : {85, 150, 207, 290, 347, 413}) VerticalLine(p, x, 243, 302);

    // A: overall width.
    VerticalLine(p, 85, 150, 207);
    VerticalLine(p, 413, 150, 207);
    HorizontalLine(p, 202, 85, 414);
    Arrowheads(p, {87, 203}, {413, 203});
    UprightLetter(p, LetterA(), 244, 188);

    // B: overall height.
    HorizontalLine(p, 10, 17, 79);
    HorizontalLine(p, 144, 17, 79);
    VerticalLine(p, 20, 10, 145);
    Arrowheads(p, {21, 12}, {21, 144});
    TurnedLetter(p, LetterB(), 5, 72);

    // C: depth, on the lower view.
    HorizontalLine(p, 243, 50, 79);
    HorizontalLine(p, 301, 50, 79);
    VerticalLine(p, 53, 243, 302);
    Arrowheads(p, {54, 245}, {54, 301});
    TurnedLetter(p, LetterC(), 38, 268);

    // D: slot depth; its lower end rests on B's lower extension line.
    HorizontalLine(p, 64, 51, 79);
    VerticalLine(p, 54, 64, 145);
    Arrowheads(p, {55, 66}, {55, 144});
    TurnedLetter(p, LetterD(), 39, 99);

    // F: slot width, between the left slot's sides carried down.
    VerticalLine(p, 150, 150, 182);
    VerticalLine(p, 207, 150, 182);
    HorizontalLine(p, 177, 150, 208);
    Arrowheads(p, {152, 178}, {207, 178});
    UprightLetter(p, LetterF(), 174, 162);
    p.restore();
}

QImage CoreDrawing::Render(qreal devicePixelRatio) {
    QImage image(qRound(kWidth * devicePixelRatio), qRound(kHeight * devicePixelRatio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

void CoreDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

} // namespace uc3842
