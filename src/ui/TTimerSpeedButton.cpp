#include "ui/TTimerSpeedButton.h"
#include "ui/QtText.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace uc3842 {

namespace {

// A filled triangle 7 pixels wide at its base and 4 high, its top-left corner at `origin`,
// laid out row by row in device pixels so that it stays sharp at any device pixel ratio.
void DrawArrowTriangle(QPainter& painter, QPointF origin, bool up, const QColor& color) {
    const qreal ratio = std::max<qreal>(1.0, painter.deviceTransform().m11());
    const qreal unit = 1.0 / ratio;
    const int rows = qRound(4 * ratio);
    const int width = qRound(7 * ratio);
    const int apexInset = qRound(3 * ratio);
    for (int j = 0; j < rows; ++j) {
        const int inset = std::max(0, apexInset - j);
        const int row = up ? j : rows - 1 - j;
        painter.fillRect(QRectF(origin.x() + inset * unit, origin.y() + row * unit,
                                (width - 2 * inset) * unit, unit),
                         color);
    }
}

// A raised (or, pressed, sunken) button edge two pixels wide, as the classic desktop draws it.
void DrawButtonEdge(QPainter& painter, const QRect& r, const QPalette& palette, bool sunken) {
    const QColor outerTopLeft = sunken ? palette.dark().color() : palette.light().color();
    const QColor outerBottomRight = sunken ? palette.light().color() : palette.shadow().color();
    const QColor innerTopLeft = sunken ? palette.shadow().color() : palette.midlight().color();
    const QColor innerBottomRight = sunken ? palette.midlight().color() : palette.dark().color();
    const int w = r.width();
    const int h = r.height();
    painter.fillRect(QRect(r.left(), r.top(), w - 1, 1), outerTopLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, h - 1), outerTopLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), w, 1), outerBottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, h), outerBottomRight);
    if (w < 4 || h < 4) return;
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, w - 3, 1), innerTopLeft);
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, 1, h - 3), innerTopLeft);
    painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, w - 2, 1), innerBottomRight);
    painter.fillRect(QRect(r.right() - 1, r.top() + 1, 1, h - 2), innerBottomRight);
}

} // namespace

TTimerSpeedButton::TTimerSpeedButton(TArrow arrow, QWidget* parent)
    : QAbstractButton(parent), m_arrow(arrow) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QtText(arrow == TArrow::Up ? TextId::ArrowUpName : TextId::ArrowDownName));
    // An activation that is not a mouse click (a screen reader's press) steps once.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

QSize TTimerSpeedButton::sizeHint() const {
    return {15, m_arrow == TArrow::Up ? 8 : 10};
}

void TTimerSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const bool sunken = isDown();
    painter.fillRect(r, palette().button());
    DrawButtonEdge(painter, r, palette(), sunken);
    const QColor color =
        isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    const int shift = sunken ? 1 : 0;
    const QPointF origin((r.width() - 7) / 2 + shift, (r.height() - 4) / 2 + shift);
    DrawArrowTriangle(painter, origin, m_arrow == TArrow::Up, color);
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
    event->accept(); // the right and middle buttons do nothing on an arrow
    if (event->button() != Qt::LeftButton || m_held) return;
    m_held = true;
    setDown(true);
    if (m_onMouseDown) m_onMouseDown();
    if (!m_held) return; // the handler ended the press
    // A modal window opened while the arrow is held takes the mouse: the press ends there.
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
    m_repeatInterval = kInitRepeatPause;
    // Precise: a coarse timer may fire up to 5 % early, and the pauses are the feel of the arrow.
    m_repeatTimer.start(m_repeatInterval, Qt::PreciseTimer, this);
}

void TTimerSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_held) setDown(rect().contains(event->position().toPoint()));
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_held) return;
    EndPress();
    if (rect().contains(event->position().toPoint())) Click();
}

void TTimerSpeedButton::contextMenuEvent(QContextMenuEvent* event) {
    // The right button does nothing on an arrow: no step, no focus, and not the field's menu for a
    // field that the user has not entered.
    event->accept();
}

void TTimerSpeedButton::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_repeatTimer.timerId())
        TimerExpired();
    else
        QAbstractButton::timerEvent(event);
}

void TTimerSpeedButton::TimerExpired() {
    if (m_repeatInterval != kRepeatPause) {
        m_repeatInterval = kRepeatPause;
        m_repeatTimer.start(m_repeatInterval, Qt::PreciseTimer, this);
    }
    if (!m_held || !isDown()) return; // the pointer is off the arrow: wait for it to come back
    try {
        Click();
    } catch (...) {
        EndPress();
        throw;
    }
}

void TTimerSpeedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) EndPress();
    QAbstractButton::changeEvent(event);
}

void TTimerSpeedButton::hideEvent(QHideEvent* event) {
    EndPress();
    QAbstractButton::hideEvent(event);
}

bool TTimerSpeedButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::WindowBlocked) EndPress();
    return QAbstractButton::eventFilter(watched, event);
}

void TTimerSpeedButton::Click() {
    if (m_onClick) m_onClick();
}

void TTimerSpeedButton::EndPress() {
    m_repeatTimer.stop();
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = nullptr;
    }
    m_held = false;
    setDown(false);
}

} // namespace uc3842
