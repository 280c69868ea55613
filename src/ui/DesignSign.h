#pragma once
// The sign of a design check: a small yellow warning triangle beside the field that the check
// concerns, shown while the check finds the design out of range, with the check's message as its
// tooltip; or, beside an input whose text is no number, a red error sign with the parse message.
// Drawn as code, sharp at any device pixel ratio.

#include <QWidget>

namespace uc3842 {

class DesignSign : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 12;

    enum class Kind { Warning, Error };

    explicit DesignSign(QWidget* parent = nullptr, Kind kind = Kind::Warning);
    Kind SignKind() const { return m_kind; }

    // Shown with `message` as its tooltip; an empty message hides it.
    void Show(const QString& message);

    // Paints the sign in its own coordinates, kWidth by kHeight.
    static void Paint(QPainter& painter, Kind kind = Kind::Warning);
    static QImage Render(qreal devicePixelRatio, Kind kind = Kind::Warning);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

} // namespace uc3842
