// The core drawing's pixels and the program icon.
#include "ui/CoreDrawing.h"
#include "ui/ProgramIcon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uc3842 {
namespace {

// Renders the core drawing and the program icon into images and compares their pixels with
// expected values. At scale 1 the tables drive the work: rectangles of kLines must be black,
// rectangles of kGaps olive, and each letter's ink must reach exactly to the edges of its box. The
// arrowhead test probes points computed from a tip and a direction, and a render at scale 2 checks
// for clean edges. The icon is judged mainly by counting its opaque pixels. The tests share only
// the constants and tables here, so they can run in any order.
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Both corners belong to the area: columns 85 to 86 are two pixels wide. The text in `what` serves
// failure messages only, so the letters' search areas leave it empty.
struct Area {
    const char* what;
    int x1, y1, x2, y2; // first and last pixel, both included
};

// Lines two pixels wide: every pixel black.
const Area kLines[] = {
    {"front view top", 85, 10, 414, 11},
    {"front view left side", 85, 10, 86, 145},
    {"front view right side", 413, 10, 414, 145},
    {"left leg end", 85, 144, 151, 145},
    {"centre leg end", 207, 144, 291, 145},
    {"right leg end", 347, 144, 414, 145},
    {"left slot, left side", 150, 64, 151, 145},
    {"left slot, right side", 207, 64, 208, 145},
    {"left slot top", 150, 64, 208, 65},
    {"right slot, left side", 290, 64, 291, 145},
    {"right slot, right side", 347, 64, 348, 145},
    {"right slot top", 290, 64, 348, 65},
    {"lower view top", 85, 243, 414, 244},
    {"lower view bottom", 85, 301, 414, 302},
    {"lower view left", 85, 243, 86, 302},
    {"lower view divider 1", 150, 243, 151, 302},
    {"lower view divider 2", 207, 243, 208, 302},
    {"lower view divider 3", 290, 243, 291, 302},
    {"lower view divider 4", 347, 243, 348, 302},
    {"lower view right", 413, 243, 414, 302},
    {"A line", 85, 202, 414, 203},
    {"A left extension", 85, 150, 86, 207},
    {"A right extension", 413, 150, 414, 207},
    {"B line", 20, 10, 21, 145},
    {"B upper extension", 17, 10, 79, 11},
    {"B lower extension", 17, 144, 79, 145},
    {"C line", 53, 243, 54, 302},
    {"C upper extension", 50, 243, 79, 244},
    {"C lower extension", 50, 301, 79, 302},
    {"D line", 54, 64, 55, 145},
    {"D extension", 51, 64, 79, 65},
    {"F line", 150, 177, 208, 178},
    {"F left extension", 150, 150, 151, 182},
    {"F right extension", 207, 150, 208, 182},
};

// Gaps that must stay background: between views, extension lines and outline, inside the core.
const Area kGaps[] = {
    {"between B's extension lines and the outline", 80, 10, 84, 11},
    {"between D's extension line and the outline", 80, 64, 84, 65},
    {"between C's extension lines and the lower view", 80, 243, 84, 244},
    {"below the front view", 85, 146, 86, 149},
    {"below A's extension lines", 85, 208, 86, 242},
    {"below F's extension lines", 150, 183, 151, 201},
    {"inside the centre leg", 220, 20, 280, 140},
    {"inside the left slot", 160, 70, 200, 140},
    {"left of B", 0, 0, 4, 308},
    {"right of the core", 415, 0, 422, 308},
    {"below the lower view", 0, 303, 422, 308},
};

// The letters: black ink exactly filling each box, searched in a margin around it.
struct LetterBox {
    char letter;
    Area box;
    // The margin is 8 pixels, cut where a dimension line or the image edge begins. For 'A' the
    // search ends at row 201 because the A line starts at row 202 and its black would count as the
    // letter's ink.
    Area search;
};
const LetterBox kLetters[] = {
    {'A', {"A", 244, 188, 255, 201}, {"", 236, 180, 263, 201}},
    {'B', {"B", 5, 72, 19, 82}, {"", 0, 64, 19, 90}},
    {'C', {"C", 38, 268, 52, 278}, {"", 30, 260, 52, 286}},
    {'D', {"D", 39, 99, 53, 109}, {"", 31, 91, 53, 117}},
    {'F', {"F", 174, 162, 185, 176}, {"", 166, 154, 193, 176}},
};

// Bounds are inclusive, and only exact black counts; a blended pixel does not.
bool AnyBlack(const QImage& image, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (image.pixel(x, y) == kBlack) return true;
    return false;
}

TEST(CoreDrawing, LinesGapsAndLettersAtTheirPixels) {
    const QImage image = CoreDrawing::Render(1.0);
    // Fatal, because the tables read pixels up to column 422 and row 308, which exist only at this
    // size.
    ASSERT_EQ(image.size(), QSize(423, 309));
    for (const Area& a : kLines)
        for (int y = a.y1; y <= a.y2; ++y)
            for (int x = a.x1; x <= a.x2; ++x)
                ASSERT_EQ(image.pixel(x, y), kBlack) << a.what << " at " << x << "," << y;
    for (const Area& a : kGaps)
        for (int y = a.y1; y <= a.y2; ++y)
            for (int x = a.x1; x <= a.x2; ++x)
                ASSERT_EQ(image.pixel(x, y), kOlive) << a.what << " at " << x << "," << y;
    for (const LetterBox& l : kLetters) {
        SCOPED_TRACE(l.letter);
        // Start values lie outside the 423 by 309 image, so a letter with no ink at all fails the
        // four expectations below.
        int left = 999, top = 999, right = -1, bottom = -1;
        // Ink is whatever differs from olive, so a blended pixel beyond the box widens the found
        // extent and fails too.
        for (int y = l.search.y1; y <= l.search.y2; ++y)
            for (int x = l.search.x1; x <= l.search.x2; ++x)
                if (image.pixel(x, y) != kOlive) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(left, l.box.x1);
        EXPECT_EQ(top, l.box.y1);
        EXPECT_EQ(right, l.box.x2);
        EXPECT_EQ(bottom, l.box.y2);
    }
}

TEST(CoreDrawing, OpenArrowheadsAtBothEndsOfEveryDimension) {
    struct Arrow {
        const char* what;
        // The tips fit pixel edges, not pixel centres: 87 is where the extension on columns 85-86
        // ends, 413 where the one on 413-414 begins, and 203 lies between the line's rows 202 and
        // 203.
        int tipX, tipY, dx, dy; // tip, and the direction into the dimension line
    };
    const Arrow arrows[] = {
        {"A left", 87, 203, 1, 0},    {"A right", 413, 203, -1, 0}, {"B top", 21, 12, 0, 1},
        {"B bottom", 21, 144, 0, -1}, {"C top", 54, 245, 0, 1},     {"C bottom", 54, 301, 0, -1},
        {"D top", 55, 66, 0, 1},      {"D bottom", 55, 144, 0, -1}, {"F left", 152, 178, 1, 0},
        {"F right", 207, 178, -1, 0},
    };
    const QImage image = CoreDrawing::Render(1.0);
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.what);
        // The direction is a unit step along one axis, so swapping dx and dy gives the step across
        // the line, and `side` picks the stroke.
        for (int side : {-1, 1}) {
            // Each stroke runs back at 45 degrees: ink about 3 pixels along and 3 across.
            const int x = a.tipX + 3 * a.dx + 3 * side * a.dy;
            const int y = a.tipY + 3 * a.dy + 3 * side * a.dx;
            // For "A left" and side 1 the centre is (90, 206), so columns 89-91 and rows 205-207
            // are searched, clear of the line on rows 202-203.
            EXPECT_TRUE(AnyBlack(image, x - 1, y - 1, x + 1, y + 1)) << "side " << side;
            // Open: the middle between the strokes, off the line, stays background.
            const int mx = a.tipX + 5 * a.dx + 2 * side * a.dy;
            const int my = a.tipY + 5 * a.dy + 2 * side * a.dx;
            // For "A left" these are (92, 205) and (92, 201), which a filled arrowhead would
            // cover.
            EXPECT_EQ(image.pixel(mx, my), kOlive) << "side " << side;
        }
    }
}

TEST(CoreDrawing, SharpAtTwiceTheResolution) {
    const QImage image = CoreDrawing::Render(2.0);
    ASSERT_EQ(image.size(), QSize(846, 618));
    // The front view's top edge, rows 10-11, becomes rows 20-23 with clean edges.
    for (int x : {200, 500, 800}) {
        // The top edge spans columns 170 to 829 at this scale, so the three samples lie on it.
        // Exact olive directly above and below rules out a blended row.
        EXPECT_EQ(image.pixel(x, 19), kOlive);
        for (int y = 20; y <= 23; ++y) EXPECT_EQ(image.pixel(x, y), kBlack);
        EXPECT_EQ(image.pixel(x, 24), kOlive);
    }
}

TEST(ProgramIcon, GreyChipWithBlackPinsOnTransparentGround) {
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage image = DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        for (QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        int grey = 0, black = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = image.pixel(x, y);
                // Blended edge pixels are left out of both counts. The limits 40 and 120 keep the
                // counts apart, so no pixel adds to both.
                if (qAlpha(p) != 255) continue;
                if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) ++black;
                if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 120) ++grey;
            }
        // Integer division: at size 16 more than 25 of the 256 pixels must be grey.
        EXPECT_GT(grey, size * size / 10);
        EXPECT_GT(black, 0);
    }
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    for (int size : {16, 32, 48}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

} // namespace
} // namespace uc3842
