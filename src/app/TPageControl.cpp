#include "app/TPageControl.h"

#include "app/PageTabBar.h"

#include <QKeyEvent>

namespace uc3842 {

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
    setDocumentMode(true);
    // The pointing hand over the row of tab buttons only; the pages keep their own pointers.
    tabBar()->setCursor(Qt::PointingHandCursor);
    // A click on a tab button takes the focus, before the page changes: a field that had it
    // must not hand it on to a field of the new page, whose text a digit typed next would replace.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab change the page from anywhere on it, and leave the focus on the
    // tab buttons as a click would.
    const bool pageKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (pageKey && (event->modifiers() & Qt::ControlModifier) && count() > 1 &&
        !tabBar()->hasFocus())
        tabBar()->setFocus(Qt::TabFocusReason);
    QTabWidget::keyPressEvent(event);
}

} // namespace uc3842
