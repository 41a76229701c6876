/*
 * Draws boxes, points and lines through the render context and probes single pixels, some of which
 * must be red and others still black. A table pairs each primitive with its draw call and probe
 * pixels, and one loop clears the frame, draws and probes. Positions are in normalised
 * coordinates, so the tests rely on transforms that leave them unchanged. Lighting, depth test and
 * culling are switched off first, since each could alter or drop a drawn pixel. A second test
 * follows what the calls do to the lighting switch.
 */
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Rgba = std::array<unsigned char, 4>;
using Point3 = DaRIRRenderContext::Point3;
constexpr DaRIRRenderContext::Color red{1, 0, 0, 1};
constexpr Rgba redPixel{255, 0, 0, 255};
constexpr Rgba blackPixel{0, 0, 0, 255};

// Viewport pixel (x, y) of the 64 x 64 frame.
Rgba primitivePixel(int x, int y) {
    Rgba rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The centre of viewport pixel (x, y) in normalised coordinates.
float ndc(int pixel) {
    // 32 is half the frame's width: pixel 10 gives 10.5 / 32 - 1 = -0.671875. Aiming at centres
    // keeps lines off pixel borders, where rounding could light the neighbour.
    return (static_cast<float>(pixel) + 0.5f) / 32.0f - 1.0f;
}

class Primitives : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        rc().setLightingEnable(false);
        rc().setDepthEnable(false);
        rc().setHwCullEnable(false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

} // namespace

TEST_F(Primitives, EachPrimitiveColoursItsPixelsAndNoOthers) {
    // x from -1 to 0 covers pixels 0 to 31, so a probe at x = 16 lies inside and one at x = 48
    // outside.
    const JtBox3<float> leftHalf({-1, -1, -0.5f}, {0, 1, 0.5f});
    const struct {
        const char* name;
        std::function<void(DaRIRRenderContext&)> draw;
        std::vector<std::array<int, 2>> lit;
        std::vector<std::array<int, 2>> dark;
    } cases[] = {
        {"solid box",
         [&](DaRIRRenderContext& rc) { rc.drawBox(leftHalf, JtBoxType{1}, red); },
         {{16, 32}, {2, 2}},
         {{48, 32}}},
        {"box triangles",
         [&](DaRIRRenderContext& rc) {
             // _drawBox takes no colour, so the material has to be set before it.
             rc.setMaterial(JtMtlComponent{2}, JtMtlMode{3}, red);
             rc._drawBox(leftHalf);
         },
         {{16, 32}, {30, 60}},
         {{48, 32}}},
        {"box edges",
         [](DaRIRRenderContext& rc) {
             // The lit probes sit on the left, right and bottom edges. The one at (20, 20) is
             // inside the outline and stays dark, as the faces are not filled.
             rc.drawBox(JtBox3<float>({ndc(10), ndc(10), -0.5f}, {ndc(40), ndc(40), 0.5f}),
                        JtBoxType{2}, red);
         },
         {{10, 20}, {40, 20}, {20, 10}},
         {{20, 20}}},
        {"other box type",
         [&](DaRIRRenderContext& rc) { rc.drawBox(leftHalf, JtBoxType{3}, red); },
         {},
         {{16, 32}}},
        {"point",
         [](DaRIRRenderContext& rc) {
             rc.drawPoint({ndc(20), ndc(30), 0}, red, 1);
         },
         {{20, 30}},
         {{21, 30}, {20, 31}}},
        {"points",
         [](DaRIRRenderContext& rc) {
             const std::vector<Point3> points{{ndc(5), ndc(5), 0}, {ndc(50), ndc(40), 0}};
             rc.drawPoints(points, red, 1);
         },
         {{5, 5}, {50, 40}},
         {{6, 5}}},
        {"line",
         [](DaRIRRenderContext& rc) {
             // 0.02 is 0.64 of a pixel, which moves the end from the centre of pixel 63 to just
             // beyond the frame, so the line crosses its whole width.
             rc.drawLine({ndc(0), ndc(20), 0}, {ndc(63) + 0.02f, ndc(20), 0}, red);
         },
         {{5, 20}, {60, 20}},
         {{5, 22}}},
        {"line loop",
         [](DaRIRRenderContext& rc) {
             // The probe at (10, 30) lies on the side that closes the loop from the last corner to
             // the first, and (30, 30) on the slanted side, where x + y = 60.
             const std::array<float, 9> triangle{ndc(10), ndc(10), 0,       ndc(50), ndc(10),
                                                 0,       ndc(10), ndc(50), 0};
             rc.drawLineLoop(triangle.data(), 3, red);
         },
         {{30, 10}, {10, 30}, {30, 30}},
         {{20, 20}}},
        // The fifth position has no partner.
        {"lines",
         [](DaRIRRenderContext& rc) {
             const std::vector<Point3> ends{{ndc(0), ndc(10), 0},
                                            {ndc(63) + 0.02f, ndc(10), 0},
                                            {ndc(0), ndc(50), 0},
                                            {ndc(63) + 0.02f, ndc(50), 0},
                                            {ndc(30), ndc(30), 0}};
             rc.drawLines(ends, red);
         },
         {{30, 10}, {30, 50}},
         {{30, 30}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        glClear(GL_COLOR_BUFFER_BIT);
        entry.draw(rc());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The list is empty for box type 3, where the dark probe alone shows that nothing was
        // drawn.
        for (const auto& xy : entry.lit)
            EXPECT_EQ(primitivePixel(xy[0], xy[1]), redPixel) << xy[0] << "," << xy[1];
        for (const auto& xy : entry.dark)
            EXPECT_EQ(primitivePixel(xy[0], xy[1]), blackPixel) << xy[0] << "," << xy[1];
        // Box edges leave lighting on, which would change the colours of the entries after them.
        rc().setLightingEnable(false);
    }
}

TEST_F(Primitives, PointsRestoreTheLightingSwitchAndBoxEdgesLeaveItOn) {
    rc().setLightingEnable(true);
    rc().drawPoint({0, 0, 0}, red, 2);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Both starting states are tried, since a drawPoint that merely switched lighting on at its
    // end would pass the first half.
    rc().setLightingEnable(false);
    rc().drawPoint({0, 0, 0}, red, 2);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    // The point size is not put back: the 2 given to drawPoint stays in GL.
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 2.0f);
    // Lighting is off at this point, so the box edges switch it on rather than restore it.
    rc().drawBox(JtBox3<float>({0, 0, 0}, {1, 1, 1}), JtBoxType{2}, red);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}
