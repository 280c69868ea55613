/*
 * Draws one of two small signs with vector calls and shows or hides it by its message. The
 * widget's paint event and the off-screen rendering share one static painting routine, so both
 * give the same picture; the kind is fixed at construction.
 */
#include "ui/DesignSign.h"
#include "ui/QtText.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace uc3842 {

DesignSign::DesignSign(QWidget* parent, Kind kind) : QWidget(parent), m_kind(kind) {
    resize(kWidth, kHeight);
    setAccessibleName(QtText(kind == Kind::Error ? TextId::ErrorSignName : TextId::SignName));
    // An explicitly hidden child stays hidden when its parent is shown, so the sign waits for its
    // first message.
    hide();
}

void DesignSign::Show(const QString& message) {
    if (message.isEmpty()) {
        hide();
        return;
    }
    // An unchanged message, as after a recalculation with the same result, leaves tooltip and
    // description untouched.
    if (toolTip() != message) {
        setToolTip(message);
        setAccessibleDescription(message);
    }
    show();
}

void DesignSign::Paint(QPainter& painter, Kind kind) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == Kind::Error) {
        // A red disc with a white exclamation mark.
        painter.setPen(QPen(QColor(128, 0, 0), 1));
        painter.setBrush(QColor(210, 20, 20));
        // An 11 by 11 circle: the pen adds half a pixel all round, so it spans 0 to 12 vertically,
        // exactly kHeight.
        painter.drawEllipse(QRectF(1, 0.5, kWidth - 2, kHeight - 1));
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(kWidth / 2.0, 2.6), QPointF(kWidth / 2.0, 7.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(kWidth / 2.0, 9.0), 0.9, 0.9);
        return;
    }
    QPainterPath triangle;
    triangle.moveTo(kWidth / 2.0, 0.5);
    triangle.lineTo(kWidth - 0.5, kHeight - 0.5);
    triangle.lineTo(0.5, kHeight - 0.5);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 216, 0));
    painter.drawPath(triangle);
    // The exclamation mark: a stroke and a dot.
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(kWidth / 2.0, 3.5), QPointF(kWidth / 2.0, 7.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(kWidth / 2.0, 9.6), 0.9, 0.9);
}

QImage DesignSign::Render(qreal devicePixelRatio, Kind kind) {
    // The size is rounded to whole pixels: at ratio 1.5, 13 by 12 becomes 20 by 18.
    QImage image(QSize(kWidth, kHeight) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new image's pixels are uninitialised, and the sign leaves its corners unpainted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter, kind);
    return image;
}

void DesignSign::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, m_kind);
}

} // namespace uc3842
