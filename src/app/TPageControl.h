#pragma once
// The window's page control: button-style tabs over frameless pages.

#include <QTabWidget>

namespace uc3842 {

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace uc3842
