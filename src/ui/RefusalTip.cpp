/*
 * Show sizes, places and opens the tip, then starts a single timer whose expiry hides it. Every
 * hide, by the timer or from outside, passes through hideEvent, which stops the timer and emits
 * Hidden.
 */
#include "ui/RefusalTip.h"
#include "ui/QtText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>

namespace uc3842 {

RefusalTip::RefusalTip(QWidget* field)
    : QLabel(field, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("RefusalTip"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(
        QPalette(palette().color(QPalette::ToolTipText), palette().color(QPalette::ToolTipBase)));
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setTextFormat(Qt::PlainText); // a typed character is never markup
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QtText(TextId::SignName));
}

void RefusalTip::Show(const QString& reason, QPoint at) {
    if (text() != reason) {
        setText(reason);
        // The size must be right before the clamping below, which uses width() and height().
        adjustSize();
    }
    // Kept on the screen of the field, whole.
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a
        // tip 200 wide starts at 1720 at most. A tip wider than the screen keeps its left edge
        // visible.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - height())));
    }
    move(at);
    show();
    m_timer.start(kShowTime, this);
}

void RefusalTip::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    hide();
}

void RefusalTip::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QLabel::hideEvent(event);
    emit Hidden();
}

} // namespace uc3842
