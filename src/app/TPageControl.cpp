#include "app/TPageControl.h"

#include "app/PageTabBar.h"

namespace uc3842 {

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
    setDocumentMode(true);
    // The pointing hand over the row of tab buttons only; the pages keep their own pointers.
    tabBar()->setCursor(Qt::PointingHandCursor);
}

} // namespace uc3842
