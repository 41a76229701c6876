/*
 * Draws a clipped box and cap planes through the render context and reads single pixels to see
 * where a cap lies. The fixture sets both matrices to the identity, so coordinates from -1 to 1
 * span the viewport, and clears colour and depth before each test.
 */
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using CapRgba = std::array<int, 4>;
constexpr CapRgba capBlack{0, 0, 0, 255};
constexpr CapRgba capRed{255, 0, 0, 255};
constexpr CapRgba capGreen{0, 255, 0, 255};
constexpr CapRgba capBlue{0, 0, 255, 255};

CapRgba capPixel(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

class CapPlanes : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // With lighting on, GL would compute the colour from lights and material instead of using
        // glColor4f, and the exact comparisons would fail.
        rc().setLightingEnable(false);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

} // namespace

TEST_F(CapPlanes, AClippedBoxShowsItsCapWhereThePlaneCutsIt) {
    // The plane keeps the half z >= 0 of the box: its inside shows through the cut.
    const std::array<double, 4> plane{0, 0, 1, 0};
    glClipPlane(GL_CLIP_PLANE0, plane.data());
    glEnable(GL_CLIP_PLANE0);
    glColor4f(1, 0, 0, 1);
    rc()._drawBox(JtBox3<float>({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    glDisable(GL_CLIP_PLANE0);
    ASSERT_EQ(capPixel(32, 32), capRed);

    glColor4f(0, 1, 0, 1);
    // The origin is at pixel 32, and a size of 0.5 reaches from about 16 to 48 on both axes: 17
    // and 46 are inside, 10 and 55 outside.
    rc()._renderCapPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const auto& [x, y] : {std::array<int, 2>{32, 32}, {17, 17}, {46, 46}, {17, 46}})
        EXPECT_EQ(capPixel(x, y), capGreen) << x << ", " << y;
    for (const auto& [x, y] : {std::array<int, 2>{4, 4}, {10, 32}, {32, 55}})
        EXPECT_EQ(capPixel(x, y), capBlack) << x << ", " << y;

    // The next cap lies where its own plane is; the first stays drawn.
    glColor4f(0, 0, 1, 1);
    // Both caps lie at z = 0 and overlap, so depth left by the first could hide the second. Colour
    // is kept for the last check.
    glClear(GL_DEPTH_BUFFER_BIT);
    rc()._renderCapPlane({0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.25);
    EXPECT_EQ(capPixel(47, 47), capBlue);
    EXPECT_EQ(capPixel(60, 60), capBlack);
    EXPECT_EQ(capPixel(20, 20), capGreen);
}

TEST_F(CapPlanes, ADegenerateCapDrawsWithoutError) {
    glColor4f(0, 1, 0, 1);
    // Size 0 collapses the cap to a point without area.
    rc()._renderCapPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(capPixel(32, 32), capBlack);
}
