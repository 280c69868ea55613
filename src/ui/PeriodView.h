#pragma once
// One switching period of the transformer design window drawn (transformer/TransformerDrawing.h):
// the description's polylines and labels painted with QPainter, scaled to the widget's size with
// the description's aspect kept and centred, so it is sharp at any size and device pixel ratio.
// Its accessible description is the drawing's text for a screen reader; where there is nothing
// to draw, that text stands in the middle instead.

#include "transformer/TransformerDrawing.h"

#include <QWidget>

class QPainter;

namespace uc3842 {

class PeriodView : public QWidget {
    Q_OBJECT
public:
    explicit PeriodView(QWidget* parent = nullptr);

    // Shows `drawing`; an equal one is left alone (no repaint, no accessibility event).
    void SetDrawing(PeriodDrawing drawing);
    const PeriodDrawing& Drawing() const { return m_drawing; }

    // Paints `drawing` into `target` (device-independent pixels), scaled to fit.
    static void Paint(QPainter& painter, const PeriodDrawing& drawing, const QRectF& target);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PeriodDrawing m_drawing;
};

} // namespace uc3842
