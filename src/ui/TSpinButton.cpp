/*
 * Stacks two arrow buttons and passes their clicks to handlers that may be set later or left
 * empty. A press on either one first settles the focus of the linked control, then runs the press
 * handler.
 */
#include "ui/TSpinButton.h"

#include "ui/TTimerSpeedButton.h"

namespace uc3842 {

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), m_upButton(new TTimerSpeedButton(TTimerSpeedButton::TArrow::Up, this)),
      // Created second, so the down arrow lies over the up arrow's bottom row.
      m_downButton(new TTimerSpeedButton(TTimerSpeedButton::TArrow::Down, this)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setMinimumWidth(kMinWidth);
    m_upButton->SetOnMouseDown([this] { ArrowPressed(); });
    m_downButton->SetOnMouseDown([this] { ArrowPressed(); });
    m_upButton->SetOnClick([this] {
        if (m_onUpClick) m_onUpClick();
    });
    m_downButton->SetOnClick([this] {
        if (m_onDownClick) m_onDownClick();
    });
    resize(sizeHint());
}

void TSpinButton::resizeEvent(QResizeEvent*) {
    const int upHeight = height() / 2;
    m_upButton->setGeometry(0, 0, width(), upHeight);
    // At height 17 the up arrow has rows 0 to 7 and the down arrow rows 7 to 16.
    m_downButton->setGeometry(0, upHeight - 1, width(), height() - upHeight + 1);
}

void TSpinButton::ArrowPressed() {
    QWidget* control = m_focusControl;
    // Null once the control is destroyed; one that Tab cannot reach gets no focus.
    if (control && control->isEnabled() && control->isVisible() &&
        (control->focusPolicy() & Qt::TabFocus) && !control->hasFocus())
        control->setFocus(Qt::OtherFocusReason);
    if (m_onArrowPress) m_onArrowPress();
}

} // namespace uc3842
