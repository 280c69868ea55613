#pragma once
// One arrow of an input field's arrow pair: a small button that repeats its click while it is
// held down with the pointer over it.

#include <QAbstractButton>
#include <QBasicTimer>
#include <QPointer>

#include <functional>

namespace uc3842 {

class TTimerSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class TArrow { Up, Down };

    static constexpr int kInitRepeatPause = 400; // ms from the press to the first repeat
    static constexpr int kRepeatPause = 100;     // ms between repeats

    explicit TTimerSpeedButton(TArrow arrow, QWidget* parent = nullptr);

    // Called at a press of the left button, before the repeat starts.
    void SetOnMouseDown(std::function<void()> handler) { m_onMouseDown = std::move(handler); }
    // Called for the click at the release and for every repeat. An error thrown by a repeat
    // stops the repeat and passes on to the caller of the timer event.
    void SetOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }

    // From the press of the left button on the arrow to its release.
    bool IsHeld() const { return m_held; }
    // The repeat timer: its id for QTimerEvent (-1 while stopped) and its interval.
    bool IsRepeatActive() const { return m_repeatTimer.isActive(); }
    int RepeatTimerId() const { return m_repeatTimer.timerId(); }
    int RepeatInterval() const { return m_repeatInterval; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a tick of the repeat timer does.
    void TimerExpired();
    void Click();
    void EndPress();

    TArrow m_arrow;
    std::function<void()> m_onMouseDown;
    std::function<void()> m_onClick;
    bool m_held = false;
    QBasicTimer m_repeatTimer;
    int m_repeatInterval = kInitRepeatPause;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace uc3842
