/*
 * Sizes each tab to its caption and paints it as a push button, while QTabBar still handles
 * clicks, keys and the current index. The painted rectangles come from tabRect, which QTabBar lays
 * out from tabSizeHint.
 */
#include "app/PageTabBar.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

namespace uc3842 {

namespace {
constexpr int kButtonHeight = 23;
constexpr int kButtonPadding = 18;
} // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

QSize PageTabBar::tabSizeHint(int index) const {
    return {fontMetrics().horizontalAdvance(tabText(index)) + kButtonPadding, kButtonHeight};
}

void PageTabBar::wheelEvent(QWheelEvent* event) {
    // Left unaccepted, the event goes on to the parent widget.
    event->ignore();
}

void PageTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = tabRect(i);
        option.text = tabText(i);
        // With the bar focused, initFrom sets this flag for every button; only the current one
        // gets it back.
        option.state &= ~QStyle::State_HasFocus;
        if (i == currentIndex()) {
            option.state |= QStyle::State_Sunken | QStyle::State_On;
            if (hasFocus()) option.state |= QStyle::State_HasFocus;
        } else {
            option.state |= QStyle::State_Raised;
        }
        painter.drawControl(QStyle::CE_PushButton, option);
    }
}

} // namespace uc3842
