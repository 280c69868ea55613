#pragma once
// The arrow pair of an input field: the up arrow over the down arrow, overlapping by one pixel.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace uc3842 {

class TTimerSpeedButton;

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 15;

    explicit TSpinButton(QWidget* parent = nullptr);

    TTimerSpeedButton* UpButton() const { return m_upButton; }
    TTimerSpeedButton* DownButton() const { return m_downButton; }

    // The control that a press on either arrow gives the keyboard focus to.
    void SetFocusControl(QWidget* control) { m_focusControl = control; }

    void SetOnUpClick(std::function<void()> handler) { m_onUpClick = std::move(handler); }
    void SetOnDownClick(std::function<void()> handler) { m_onDownClick = std::move(handler); }
    // Called at a press of the left button on either arrow, after the focus has moved.
    void SetOnArrowPress(std::function<void()> handler) { m_onArrowPress = std::move(handler); }

    QSize sizeHint() const override { return {kMinWidth, 17}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrowPressed();

    TTimerSpeedButton* m_upButton;
    TTimerSpeedButton* m_downButton;
    QPointer<QWidget> m_focusControl;
    std::function<void()> m_onUpClick;
    std::function<void()> m_onDownClick;
    std::function<void()> m_onArrowPress;
};

} // namespace uc3842
