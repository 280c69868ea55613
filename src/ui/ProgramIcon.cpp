#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace uc3842 {

QImage DrawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawn on a 48-unit square, the long axis rising from lower left to upper right.
    p.scale(size / 48.0, size / 48.0);
    p.translate(24, 24);
    p.rotate(-32);

    const qreal length = 36, width = 15, pinLength = 4;
    // At least one pixel wide, so the pins still show at 16 pixels.
    const qreal pinWidth = std::max(2.6, 48.0 / size);
    const int pins = 5;
    const qreal pitch = (length - 8) / (pins - 1);

    // Pins: a row along each long side.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, size >= 32);
    for (int i = 0; i < pins; ++i) {
        const qreal x = -length / 2 + 4 + i * pitch - pinWidth / 2;
        p.drawRect(QRectF(x, -width / 2 - pinLength, pinWidth, pinLength + 1));
        p.drawRect(QRectF(x, width / 2 - 1, pinWidth, pinLength + 1));
    }

    p.setRenderHint(QPainter::Antialiasing, true);

    // The package: a darker side face under the grey top, seen at an angle.
    const QRectF top(-length / 2, -width / 2, length, width);
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(top.translated(0, 2.5), 1.5, 1.5);
    QLinearGradient shade(top.topLeft(), top.bottomLeft());
    shade.setColorAt(0, QColor(185, 185, 185));
    shade.setColorAt(1, QColor(140, 140, 140));
    p.setBrush(shade);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.drawRoundedRect(top, 1.5, 1.5);

    // The notch at the left end marks pin 1.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    p.drawPie(QRectF(-length / 2 - 3.5, -3.5, 7, 7), 90 * 16, -180 * 16);
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}

} // namespace uc3842
