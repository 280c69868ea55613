/*
 * Paints a stored PeriodDrawing and keeps the widget's shape and accessible description in step
 * with it. SetDrawing stores a changed drawing and schedules a repaint; paintEvent then passes the
 * stored drawing and the whole widget area to the static Paint. Paint reads no member, so it can
 * draw on any painter and target.
 */
#include "ui/PeriodView.h"

#include "ui/QtText.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace uc3842 {

namespace {

constexpr double kAspect = PeriodDrawing::kHeight / PeriodDrawing::kWidth;
constexpr double kFontSize = 12; // in the drawing's units

QPen PenOf(DrawingLine::Kind kind) {
    switch (kind) {
    case DrawingLine::Kind::Axis:
    case DrawingLine::Kind::Tick:
        return QPen(QColor(64, 64, 64), 1);
    case DrawingLine::Kind::Primary:
        return QPen(QColor(0, 90, 200), 2);
    case DrawingLine::Kind::Secondary:
        return QPen(QColor(200, 60, 0), 2);
    case DrawingLine::Kind::Flux:
        return QPen(QColor(0, 140, 60), 2);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return QPen(Qt::black, 1);
}

} // namespace

PeriodView::PeriodView(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QtText(TextId::PeriodDrawingName));
}

QSize PeriodView::sizeHint() const {
    return {480, heightForWidth(480)};
}

QSize PeriodView::minimumSizeHint() const {
    return {320, heightForWidth(320)};
}

// Both size hints go through here, so the hinted sizes have the same proportions as the drawing.
int PeriodView::heightForWidth(int width) const {
    return static_cast<int>(std::lround(width * kAspect));
}

void PeriodView::SetDrawing(PeriodDrawing drawing) {
    if (drawing == m_drawing) return;
    m_drawing = std::move(drawing);
    // Read from the member, as the parameter has been moved from. The lines can change while the
    // description stays the same; then the widget repaints but no accessibility event is sent.
    const QString description = FromUtf8(m_drawing.description);
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

// The caller's painter gets its transform, pen, font and hints back, so both ways out must restore
// it.
void PeriodView::Paint(QPainter& painter, const PeriodDrawing& drawing, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(target, Qt::white);
    if (!drawing.drawn) {
        painter.setPen(Qt::black);
        painter.drawText(target.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         FromUtf8(drawing.description));
        painter.restore();
        return;
    }
    // The description's units onto the target, the aspect kept, centred.
    const double scale =
        std::min(target.width() / PeriodDrawing::kWidth, target.height() / PeriodDrawing::kHeight);
    // The smaller ratio fits both directions; half of what is left over goes on each side. From
    // here on, coordinates, pen widths and font size are all in the drawing's units and grow with
    // the scale.
    painter.translate(target.center().x() - scale * PeriodDrawing::kWidth / 2,
                      target.center().y() - scale * PeriodDrawing::kHeight / 2);
    painter.scale(scale, scale);

    for (const DrawingLine& line : drawing.lines) {
        QPen pen = PenOf(line.kind);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        QPainterPath path;
        for (size_t i = 0; i < line.points.size(); ++i) {
            const QPointF at(line.points[i].x, line.points[i].y);
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.drawPath(path);
    }
    QFont font = painter.font();
    // Without hinting the glyph widths scale evenly, so the widths measured below in drawing units
    // still hold once the painter has scaled the text.
    font.setPixelSize(static_cast<int>(kFontSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setPen(Qt::black);
    for (const DrawingLabel& label : drawing.labels) {
        // Set before measuring, because bold text is wider and the anchor shift depends on the
        // width.
        font.setBold(label.caption);
        painter.setFont(font);
        const QString text = FromUtf8(label.text);
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        double x = label.at.x;
        // A text 40 wide anchored at x = 100 starts at 80 for Middle, at 60 for End and at 100
        // otherwise. The label's y is the text's baseline.
        if (label.anchor == DrawingLabel::Anchor::Middle) x -= width / 2;
        if (label.anchor == DrawingLabel::Anchor::End) x -= width;
        painter.drawText(QPointF(x, label.at.y), text);
    }
    painter.restore();
}

void PeriodView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, m_drawing, QRectF(rect()));
}

} // namespace uc3842
