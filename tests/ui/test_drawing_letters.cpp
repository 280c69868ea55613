// The catalogue's letters against page 1's drawing: the core that the drawing shows, measured in
// the standard's letters, gives through PageOneDimensions exactly the lengths of the drawing's own
// dimension lines A, B, D and F.
#include "cores/ECores.h"
#include "ui/CoreDrawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace uc3842 {
namespace {

using Stroke = std::pair<int, int>; // first and last black pixel

bool Black(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// The black runs along a row (or a column) from `from` to `to`.
std::vector<Stroke> Runs(const QImage& image, bool row, int at, int from, int to) {
    std::vector<Stroke> runs;
    for (int i = from; i <= to; ++i) {
        if (!(row ? Black(image, i, at) : Black(image, at, i))) continue;
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

// A line's middle, in half pixels.
int Middle(const Stroke& line) {
    return line.first + line.second;
}

// What a dimension line spans between the middles of its end lines, in half pixels: each end
// line is two pixels wide.
int Span(const Stroke& dimension) {
    return 2 * (dimension.second - dimension.first - 1);
}

TEST(DrawingLettersTest, TheStandardsLettersMapOntoTheDrawings) {
    const QImage image = CoreDrawing::Render(1).convertToFormat(QImage::Format_RGB32);
    // The front view across its legs: outline, the sides of the two windows, outline.
    const std::vector<Stroke> across = Runs(image, true, 100, 80, 422);
    ASSERT_EQ(across.size(), 6u);
    // Down through an outer leg (its top and end), and through the left window (its top).
    const std::vector<Stroke> leg = Runs(image, false, 100, 0, 160);
    const std::vector<Stroke> window = Runs(image, false, 170, 0, 160);
    ASSERT_EQ(leg.size(), 2u);
    ASSERT_EQ(window.size(), 2u);

    // The drawn core by IEC 62317's letters, in half pixels.
    ECore drawn;
    drawn.A.units = Middle(across[5]) - Middle(across[0]); // overall width
    drawn.E.units = Middle(across[4]) - Middle(across[1]); // between the outer legs
    drawn.F.units = Middle(across[3]) - Middle(across[2]); // the centre leg
    drawn.B.units = Middle(leg[1]) - Middle(leg[0]);       // back to leg ends
    drawn.D.units = Middle(leg[1]) - Middle(window[1]);    // window top to leg ends
    const DrawingDimensions page = PageOneDimensions(drawn);

    // The dimension lines that the drawing letters, each with its end lines.
    const std::vector<Stroke> lineA = Runs(image, true, 202, 80, 422);
    const std::vector<Stroke> lineF = Runs(image, true, 177, 100, 260);
    const std::vector<Stroke> lineB = Runs(image, false, 20, 0, 160);
    const std::vector<Stroke> lineD = Runs(image, false, 54, 40, 160);
    ASSERT_EQ(lineA.size(), 1u);
    ASSERT_EQ(lineF.size(), 1u);
    ASSERT_EQ(lineB.size(), 1u);
    ASSERT_EQ(lineD.size(), 1u);
    EXPECT_EQ(page.A.units, Span(lineA[0]));
    EXPECT_EQ(page.B.units, Span(lineB[0]));
    EXPECT_EQ(page.D.units, Span(lineD[0]));
    EXPECT_EQ(page.F.units, Span(lineF[0])); // one window, not the centre leg
    EXPECT_NE(drawn.F.units, Span(lineF[0]));
}

} // namespace
} // namespace uc3842
