#pragma once
// The page control's tabs drawn as a row of push buttons, the current page's button pressed.

#include <QTabBar>

namespace uc3842 {

class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
    // Pages change by a click on a tab or by Ctrl+Tab, never by the wheel.
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace uc3842
