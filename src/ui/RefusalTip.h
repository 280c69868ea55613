#pragma once
// The reason why an input field refused a key, a paste or a step: a tooltip under the field that
// stays for a few seconds, so that a refusal explains itself where no sound is heard.

#include "field/FormTable.h"

#include <QBasicTimer>
#include <QLabel>

namespace uc3842 {

class RefusalTip : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShowTime = kRefusalShowTime; // ms

    explicit RefusalTip(QWidget* field);

    // Shows `reason` with its top left corner at `at` (global), or changes the text of the tip
    // already shown; either way it stays kShowTime from now.
    void Show(const QString& reason, QPoint at);
    int TimerId() const { return m_timer.timerId(); }

signals:
    void Hidden();

protected:
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QBasicTimer m_timer;
};

} // namespace uc3842
