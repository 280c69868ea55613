#include "ui/DesignSign.h"
#include "ui/QtText.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace uc3842 {

DesignSign::DesignSign(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    setAccessibleName(QtText(TextId::SignName));
    hide();
}

void DesignSign::Show(const QString& message) {
    if (message.isEmpty()) {
        hide();
        return;
    }
    if (toolTip() != message) {
        setToolTip(message);
        setAccessibleDescription(message);
    }
    show();
}

void DesignSign::Paint(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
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

QImage DesignSign::Render(qreal devicePixelRatio) {
    QImage image(QSize(kWidth, kHeight) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

void DesignSign::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

} // namespace uc3842
