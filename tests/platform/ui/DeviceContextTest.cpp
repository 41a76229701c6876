/*
 * Draws into small bitmaps and reads single pixels back. Drawing calls take logical coordinates,
 * which pass through the world transform and are then shifted by the viewport origin, while
 * pixel() takes device coordinates. Filled boxes leave out their right and bottom edges, so the
 * checks sit on the last pixel inside and the first one outside. The later tests cover extreme
 * coordinates and a context without pixels.
 */
#include "platform/ui/DeviceContext.h"

#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// A Color holds red in its lowest byte and blue in its highest, the reverse of the usual RGB
// notation.
constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color red = 0x0000FF;
constexpr DeviceContext::Color blue = 0xFF0000;

TEST(DeviceContext, FillsInLogicalCoordinatesThroughTransformAndOrigin) {
    DeviceContext dc(40, 40, white);
    // This doubles both axes. Logical (10, 10) becomes (20, 20), and the origin then shifts it to
    // (10, 16).
    dc.setWorldTransform({2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f});
    dc.setViewportOrigin({-10, -4});
    dc.fillRect(10, 10, 15, 12, red);
    // Logical (10, 10) to (15, 12) are the pixels (10, 16) to (20, 20).
    EXPECT_EQ(dc.pixel(10, 16), red);
    EXPECT_EQ(dc.pixel(19, 19), red);
    EXPECT_EQ(dc.pixel(20, 19), white);
    EXPECT_EQ(dc.pixel(10, 20), white);
    EXPECT_EQ(dc.pixel(9, 16), white);
    EXPECT_EQ(dc.toDevice({10, 10}), (DeviceContext::Point{10, 16}));
    // The way back undoes the steps in reverse: (10 + 10) / 2 = 10 and (16 + 4) / 2 = 10.
    EXPECT_EQ(dc.toLogical({10, 16}), (DeviceContext::Point{10, 10}));
}

TEST(DeviceContext, GradientRunsFromTheFirstColourToTheSecond) {
    DeviceContext dc(20, 20, white);
    // With true the colours run from left to right, with false from top to bottom. The last pixel
    // inside the box, 9 of 0 to 9, must reach the second colour exactly.
    dc.gradientRect(0, 0, 10, 10, blue, red, true);
    EXPECT_EQ(dc.pixel(0, 5), blue);
    EXPECT_EQ(dc.pixel(9, 5), red);
    dc.gradientRect(10, 10, 20, 20, blue, red, false);
    EXPECT_EQ(dc.pixel(15, 10), blue);
    EXPECT_EQ(dc.pixel(15, 19), red);
}

TEST(DeviceContext, PicturesLeaveOutTheirMaskColour) {
    DeviceContext dc(4, 1, white);
    // Picture pixels are ARGB, so 0xFF008080 is the Color 0x808000 once red and blue change
    // places.
    ImageFile::Picture picture{2, 1, false, {0xFF008080u, 0xFF00FF00u}};
    dc.drawPicture(picture, {1, 0});
    EXPECT_EQ(dc.pixel(1, 0), white) << "the mask colour 0x808000 is left out";
    EXPECT_EQ(dc.pixel(2, 0), 0x00FF00u);
}

TEST(DeviceContext, AnInvertedFrameDrawnTwiceIsGone) {
    DeviceContext dc(10, 10, white);
    dc.fillRect(0, 0, 5, 10, red);
    // The frame's outermost pixels are 2 and 7, as 8 is left out. It crosses the border at x = 5,
    // so one frame covers both red and white.
    dc.invertFrame(2, 2, 8, 8);
    EXPECT_EQ(dc.pixel(2, 4), 0xFFFF00u) << "red inverted";
    EXPECT_EQ(dc.pixel(7, 4), 0u) << "white inverted";
    EXPECT_EQ(dc.pixel(4, 4), red) << "inside untouched";
    dc.invertFrame(2, 2, 8, 8);
    EXPECT_EQ(dc.pixel(2, 4), red);
    EXPECT_EQ(dc.pixel(7, 4), white);
}

TEST(DeviceContext, CopiesALogicalRectangleFromAnotherContext) {
    DeviceContext buffer(20, 20, white);
    buffer.setViewportOrigin({-5, -5});
    buffer.fillRect(5, 5, 8, 8, red);
    DeviceContext window(20, 20, blue);
    // The copy covers window pixels 5 to 8. The red fill ends before logical 8, so pixel 8 brings
    // the buffer's white, and 9 keeps the window's blue.
    window.copyFrom(buffer, 5, 5, 4, 4);
    // Logical (5, 5) is the buffer's pixel (0, 0) and the window's (5, 5).
    EXPECT_EQ(window.pixel(5, 5), red);
    EXPECT_EQ(window.pixel(8, 8), white);
    EXPECT_EQ(window.pixel(9, 9), blue);
    EXPECT_EQ(window.pixel(4, 4), blue);
}

TEST(DeviceContext, LinesTakeThePenAndTextTheTextColour) {
    ASSERT_TRUE(UiApplication::ensure());
    DeviceContext dc(60, 30, white);
    dc.setPen(DeviceContext::solid, 1, red);
    dc.line({0, 2}, {50, 2});
    EXPECT_EQ(dc.pixel(25, 2), red);
    EXPECT_EQ(dc.pixel(25, 3), white);
    dc.setFont("Tahoma", 10);
    dc.setTextColor(blue);
    dc.setBackgroundTransparent(true);
    const DeviceContext::Size extent = dc.textExtent(u"WW");
    EXPECT_GT(extent.width, 0);
    EXPECT_EQ(extent.height, dc.lineHeight());
    dc.text({0, 5}, u"WW");
    bool blueSeen = false;
    // Glyph shapes depend on the installed fonts, so one pixel of the pure text colour anywhere in
    // the measured box is enough.
    for (int y = 5; y < 5 + extent.height; ++y)
        for (int x = 0; x < extent.width; ++x)
            blueSeen = blueSeen || dc.pixel(x, y) == blue;
    EXPECT_TRUE(blueSeen);
}

// Boxes read from a file may reach from one end of the coordinates to the other, or run
// backwards from 0 by the lowest width: no size of theirs overflows (the sanitizers abort), and
// each fills what a small box reaching past the same sides of the window fills.
TEST(DeviceContext, BoxesAtTheEndsOfTheCoordinatesAreDrawnWithoutOverflow) {
    // From lowest to highest the width is 4294967295, and from 0 back to lowest it is 2147483648
    // in size; neither fits a signed 32-bit integer.
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Box {
        std::int32_t left, top, right, bottom;
    };
    struct Case {
        const char* what;
        Box huge, small;
    };
    const Case cases[] = {
        {"backwards from 0 by the lowest width", {0, 0, lowest, lowest}, {0, 0, -20, -20}},
        {"backwards from the highest to the lowest",
         {highest, highest, lowest, lowest},
         {20, 20, -20, -20}},
        {"from the lowest to the highest", {lowest, lowest, highest, highest}, {-20, -20, 20, 20}},
        {"ending at the lowest", {lowest, lowest, lowest, lowest}, {-20, -20, -20, -20}},
    };
    const auto filled = [](const Box& b) {
        auto dc = std::make_unique<DeviceContext>(10, 10, white);
        dc->fillRect(b.left, b.top, b.right, b.bottom, red);
        return dc;
    };
    for (const Case& c : cases) {
        const auto huge = filled(c.huge);
        const auto small = filled(c.small);
        for (const DeviceContext::Point at : {DeviceContext::Point{0, 0}, {5, 5}, {9, 9}})
            EXPECT_EQ(huge->pixel(at.x, at.y), small->pixel(at.x, at.y)) << c.what;

        // These calls carry no expectations of their own; they only have to finish without an
        // overflow.
        DeviceContext dc(10, 10, white);
        const Box& b = c.huge;
        dc.setPen(DeviceContext::solid, 1, red);
        dc.setBrush(red);
        dc.gradientRect(b.left, b.top, b.right, b.bottom, blue, red, true);
        dc.checkerRect(b.left, b.top, b.right, b.bottom, blue, 2);
        dc.ellipse(b.left, b.top, b.right, b.bottom);
        dc.arc(b.left, b.top, b.right, b.bottom, {0, 0}, {0, 0});
        dc.arc(b.left, b.top, b.right, b.bottom, {highest, 0}, {0, lowest});
        dc.invertFrame(b.left, b.top, b.right, b.bottom);
        dc.setPixel({highest, highest}, red);
        dc.text({highest, highest}, u"W");
    }
    // The comparisons above would also hold if nothing were ever filled. These two lines pin a
    // covered and an uncovered window, and they depend on the order of the cases.
    EXPECT_EQ(filled(cases[2].huge)->pixel(5, 5), red);
    EXPECT_EQ(filled(cases[3].huge)->pixel(5, 5), white);
}

TEST(DeviceContext, WithoutPixelsNothingIsDrawnAndNothingFails) {
    DeviceContext dc(0, 0, white);
    EXPECT_FALSE(dc.hasPixels());
    dc.fillRect(0, 0, 10, 10, red);
    dc.line({0, 0}, {5, 5});
    // Without pixels the answer is 0, not the white given as background.
    EXPECT_EQ(dc.pixel(0, 0), 0u);
}

} // namespace
