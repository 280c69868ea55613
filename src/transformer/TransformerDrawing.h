#pragma once
// One switching period drawn: the primary current, the secondary current and the flux density
// against time in us, at Umin or at Umax, as a description that QPainter and SVG draw alike
// (polylines and labels in logical coordinates, y downwards), with the short text a screen reader
// reads for it. Standard C++, from a view of the design window.

#include "numtext/numtext.h"
#include "transformer/TransformerWindow.h"

#include <string>
#include <vector>

namespace uc3842 {

enum class TransformerVoltage { Lowest, Highest }; // Umin, Umax

struct DrawingPoint {
    double x = 0, y = 0;
    friend bool operator==(const DrawingPoint&, const DrawingPoint&) = default;
};

struct DrawingLine {
    enum class Kind { Axis, Tick, Primary, Secondary, Flux };
    Kind kind;
    std::vector<DrawingPoint> points; // joined in order
    friend bool operator==(const DrawingLine&, const DrawingLine&) = default;
};

struct DrawingLabel {
    enum class Anchor { Start, Middle, End }; // where `at` lies on the text's baseline
    DrawingPoint at;
    std::string text; // UTF-8, in the user's separators
    Anchor anchor;
    bool caption = false; // a title or an axis's name, drawn bold
    friend bool operator==(const DrawingLabel&, const DrawingLabel&) = default;
};

struct PeriodDrawing {
    static constexpr double kWidth = 640, kHeight = 480; // logical units
    std::vector<DrawingLine> lines;
    std::vector<DrawingLabel> labels;
    std::string description; // for a screen reader; the reason when nothing can be drawn
    bool drawn = false;      // false: `description` says why there is no drawing
    friend bool operator==(const PeriodDrawing&, const PeriodDrawing&) = default;
};

PeriodDrawing DrawPeriod(const TransformerView& view, TransformerVoltage at,
                         const TNumberSettings& settings);

} // namespace uc3842
