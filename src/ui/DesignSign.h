#pragma once
// The sign of a design check: a small yellow warning triangle beside the field that the check
// concerns, shown while the check finds the design out of range, with the check's message as its
// tooltip. Drawn as code, sharp at any device pixel ratio.

#include <QWidget>

namespace uc3842 {

class DesignSign : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 12;

    explicit DesignSign(QWidget* parent = nullptr);

    // Shown with `message` as its tooltip; an empty message hides it.
    void Show(const QString& message);

    // Paints the sign in its own coordinates, kWidth by kHeight.
    static void Paint(QPainter& painter);
    static QImage Render(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace uc3842
