#pragma once
// The picture on the transformer-power page: an E core in two views with the five dimensions
// A, B, C, D and F that the page asks for. Drawn as code, so it is exact at 1x and sharp at any
// device pixel ratio.

#include <QImage>
#include <QWidget>

class QPainter;

namespace uc3842 {

class CoreDrawing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 423;
    static constexpr int kHeight = 309;

    explicit CoreDrawing(QWidget* parent = nullptr);

    // Paints the whole picture in its own coordinates, 423 by 309.
    static void Paint(QPainter& painter);
    // The picture rendered for the given device pixel ratio.
    static QImage Render(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace uc3842
