/*
 * Clears the frame and draws background ramps through a render context, then reads pixels and GL
 * state back. Expected colours are worked out on the CPU by blending the four corners. The
 * background is checked along three paths: the generated program run by hand, the context's own
 * drawing with that program, and the grid that an older context draws without one. Pictures in the
 * ramp, the life of the program's handle and the state left behind are checked too. The last test
 * runs the actions on a context of another interface.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using BackgroundRgba = std::array<int, 4>;
using Corners = JtRenderContext::RampColors;
// Corners come north-east, north-west, south-east, south-west.
const JtRenderContext::RampCoords unitCorners{{{1, 1}, {0, 1}, {1, 0}, {0, 0}}};

// Rows count from the bottom, as GL does, so y = 63 is the top of the frame. The bytes are widened
// to int so that they compare and print as numbers.
BackgroundRgba backgroundPixel(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The corners blended at the centre of frame pixel (x, y) of the 64 x 64 frame, as bytes.
BackgroundRgba rampAt(const Corners& corners, int x, int y) {
    // GL samples a pixel at its centre, hence the half: column 0 lies at 0.5 / 64, not at 0.
    const float east = (static_cast<float>(x) + 0.5f) / 64.0f;
    const float north = (static_cast<float>(y) + 0.5f) / 64.0f;
    BackgroundRgba rgba{};
    for (int c = 0; c < 4; ++c) {
        // Blends west to east along the south and north edges first, then between the two results.
        // For the north to south case at y = 63, north is 63.5 / 64 = 0.992, which gives red 253
        // and blue 2.
        const float south = corners[3][c] + east * (corners[2][c] - corners[3][c]);
        const float top = corners[1][c] + east * (corners[0][c] - corners[1][c]);
        rgba[c] = static_cast<int>(std::lround(255.0f * (south + north * (top - south))));
    }
    return rgba;
}

// Four steps out of 255 are allowed in each component for the driver's interpolation and rounding.
void expectNear(const BackgroundRgba& actual, const BackgroundRgba& expected) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 4) << "component " << c;
}

struct RampCase {
    const char* name;
    Corners corners;
};
// Tests also pick cases by index: rampCases[2] has four different corners, so a swapped pair would
// show.
const RampCase rampCases[] = {
    {"north to south", {{{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}}},
    {"west to east", {{{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}}}},
    {"four corners", {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}}}},
};

// Top, middle and bottom rows, on the grid's columns where the triangles blend exactly.
void expectRamp(const Corners& corners) {
    for (int y : {63, 32, 0})
        for (int x : {0, 32, 63}) {
            SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
            expectNear(backgroundPixel(x, y), rampAt(corners, x, y));
        }
}

// The sources of the program's stages.
std::string programSource(GLuint program) {
    // Has room for four stages, and count tells how many are really attached.
    std::array<GLuint, 4> shaders{};
    GLsizei count = 0;
    glGetAttachedShaders(program, shaders.size(), &count, shaders.data());
    std::string text;
    for (GLsizei s = 0; s < count; ++s) {
        // GL ends the text with a zero within the buffer, so at most 4095 characters of a stage
        // are read.
        std::array<char, 4096> source{};
        glGetShaderSource(shaders[s], source.size(), nullptr, source.data());
        text += source.data();
    }
    return text;
}

// A picture of a kind of its own: it is no plain texture image.
class TiledPicture : public JtTexImage {
public:
    // The type derives from JtTexImage but is a different type object, so a comparison for the
    // exact type fails where isA would succeed. It is static, so each call returns the same
    // pointer.
    const JtType* type() const override {
        static const JtType tiled(Jt::toolkitTypeId(9001), "TiledPicture", JtTexImage::classType(),
                                  sizeof(TiledPicture), nullptr);
        return &tiled;
    }
};

class Background : public GlRenderContextTest {
protected:
    // The base class goes first, because the GL calls need the context it sets up.
    void SetUp() override {
        GlRenderContextTest::SetUp();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Clears with GL directly, behind the context's back. The context is then told that its own
    // clear colour is no longer the one GL holds, so that it sends it again.
    void fill(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        rc().markClearColorUnsent();
    }
    // Turns the context's shader handle into the name GL knows the program by. That name can only
    // be asked for while the shader is bound, so it is bound briefly and released again.
    GLuint backgroundProgram() {
        rc().bindShader(rc().backgroundShader());
        const GLuint program = rc().activeGLSLProgram();
        rc().bindShader(0);
        return program;
    }
};

} // namespace

TEST_F(Background, TheContextsActionsAreItsDefaults) {
    EXPECT_EQ(rc().clearBufferAction(), &DaRIRRenderContext::s_defaultCBAction);
    EXPECT_EQ(rc().drawBackgroundAction(), &DaRIRRenderContext::s_defaultDBGAction);
    // A null action does not remove the action but brings the default back.
    rc().setClearBufferAction(nullptr, nullptr);
    EXPECT_EQ(rc().clearBufferAction(), &DaRIRRenderContext::s_defaultCBAction);
}

// With an empty mask the colour reaches GL but no pixel changes, so the frame stays red.
TEST_F(Background, ClearingNothingStillSendsTheBackgroundColour) {
    fill(1, 0, 0);
    rc().setBackgroundColor({0, 0.5f, 1, 1});
    EXPECT_TRUE(rc().clearBuffers(0));
    EXPECT_TRUE(rc().clearColorSent());
    std::array<float, 4> clearColor{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    EXPECT_EQ(clearColor, (std::array<float, 4>{0, 0.5f, 1, 1}));
    EXPECT_EQ(backgroundPixel(10, 10), (BackgroundRgba{255, 0, 0, 255}));
}

TEST_F(Background, ClearingColourAndStencilOpensTheColourMaskAndLeavesTheDepth) {
    // Gives depth and stencil values that a clear would visibly change. The clear values are then
    // set to others, 0 and 1.0, so a depth cleared by mistake would read 1 instead of 0.25.
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearStencil(7);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    fill(1, 0, 0);
    glClearDepth(1.0);
    rc().setBackgroundColor({0, 0, 1, 1});
    // With the mask closed the clear could not write blue, so the blue pixel below proves that the
    // mask was opened first.
    rc().setColorMask(false, false, false, false);
    EXPECT_TRUE(rc().clearBuffers(JT_BUFFER_COLOR | JT_BUFFER_STENCIL));

    EXPECT_EQ(backgroundPixel(10, 10), (BackgroundRgba{0, 0, 255, 255}));
    std::array<GLboolean, 4> mask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
    // Starts at a value that is not expected, so a read that wrote nothing does not pass as 0.
    GLubyte stencil = 99;
    glReadPixels(10, 10, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 0);
    GLfloat depth = 0;
    glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 0.25f);
}

// The ramp has colours but is not enabled. Drawing then succeeds without building a program, and
// the green frame stays.
TEST_F(Background, WithoutTheRampNothingIsDrawn) {
    fill(0, 1, 0);
    rc().setBackgroundRamp(rampCases[0].corners, unitCorners, {});
    EXPECT_TRUE(rc().drawBackground());
    EXPECT_EQ(rc().backgroundShader(), 0u);
    EXPECT_EQ(backgroundPixel(32, 63), (BackgroundRgba{0, 255, 0, 255}));
}

TEST_F(Background, TheProgramIsBuiltOnceAndAgainAfterANewRamp) {
    rc().setBackgroundRampEnable(true);
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {});
    EXPECT_TRUE(rc().drawBackground());
    const std::uint32_t first = rc().backgroundShader();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(rc().isShaderDefined(first));
    // The generated source carries the choice as a constant: false without a picture, true with a
    // plain one.
    EXPECT_NE(programSource(backgroundProgram()).find("    if (false) {\n"), std::string::npos);
    // The action leaves no program bound and the depth test on.
    EXPECT_TRUE(rc().drawBackground());
    EXPECT_EQ(rc().backgroundShader(), first);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // An empty picture is enough, since only its type decides the source. Setting the ramp drops
    // the old program at once, and the next draw builds the new one.
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {makeJtRef<JtTexImage>()});
    EXPECT_EQ(rc().backgroundShader(), 0u);
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isValidHdl(Jt::GAPIObjKind::Shader, first));
    EXPECT_TRUE(rc().drawBackground());
    EXPECT_NE(programSource(backgroundProgram()).find("    if (true) {\n"), std::string::npos);

    // A picture of a derived kind is not taken for the plain one.
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {makeJtRef<TiledPicture>()});
    EXPECT_TRUE(rc().drawBackground());
    EXPECT_NE(programSource(backgroundProgram()).find("    if (false) {\n"), std::string::npos);

    // The context gives its program back when it goes.
    const std::uint32_t last = rc().backgroundShader();
    rc_ = nullptr;
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isValidHdl(Jt::GAPIObjKind::Shader, last));
}

TEST_F(Background, TheProgramBlendsTheFourCornersOverTheUnitSquare) {
    rc().setBackgroundRampEnable(true);
    for (const RampCase& ramp : rampCases) {
        SCOPED_TRACE(ramp.name);
        rc().setBackgroundRamp(ramp.corners, unitCorners, {});
        // Called for its side effect of building the program. The pixels it draws are covered by
        // the quad drawn below.
        ASSERT_TRUE(rc().drawBackground());
        // What the uniform setters and the full-screen quad give the program, by hand.
        const GLuint program = backgroundProgram();
        glUseProgram(program);
        // The names follow the order of the corners array: north-east, north-west, south-east,
        // south-west.
        const char* names[] = {"vColorNE", "vColorNW", "vColorSE", "vColorSW"};
        for (int corner = 0; corner < 4; ++corner)
            glUniform4fv(glGetUniformLocation(program, names[corner]), 1,
                         ramp.corners[corner].data());
        const GLint position = glGetAttribLocation(program, "i_vMCSVtxCoords");
        const GLint texCoord = glGetAttribLocation(program, "i_vMultiTexCoord0");
        ASSERT_GE(position, 0);
        ASSERT_GE(texCoord, 0);
        // The strip goes south-west, south-east, north-west, north-east. Positions run from -1 to
        // 1 in clip space and texture coordinates from 0 to 1, in the same order.
        const std::array<float, 8> positions{-1, -1, 1, -1, -1, 1, 1, 1};
        const std::array<float, 8> texCoords{0, 0, 1, 0, 0, 1, 1, 1};
        // With no buffer and the default vertex array bound, GL takes the pointers below as
        // addresses in the test's own memory. It reads them during the draw, so both arrays must
        // live until then.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
        // The quad must cover the frame whatever depth the earlier draw left. The test is switched
        // on again below, as the next turn's draw expects.
        glDisable(GL_DEPTH_TEST);
        glEnableVertexAttribArray(position);
        glEnableVertexAttribArray(texCoord);
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
        glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, texCoords.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(position);
        glDisableVertexAttribArray(texCoord);
        glUseProgram(0);
        glEnable(GL_DEPTH_TEST);
        expectRamp(ramp.corners);
    }
}

TEST_F(Background, TheContextDrawsEachRampWithItsProgram) {
    rc().setBackgroundRampEnable(true);
    for (const RampCase& ramp : rampCases) {
        SCOPED_TRACE(ramp.name);
        // Black between the turns keeps the ramp before from passing for this one.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        rc().setBackgroundRamp(ramp.corners, unitCorners, {});
        ASSERT_TRUE(rc().drawBackground());
        expectRamp(ramp.corners);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0);
    }
}

// A picture of two by two pixels, bottom row first: red, green, then blue, white.
JtRef<JtTexImage> rampPicture(const std::array<std::uint8_t, 12>& rgb) {
    // The size comes before the pixels: 2 * 2 pixels of three bytes make the 12 given.
    auto picture = makeJtRef<JtTexImage>();
    picture->setSize(2, 2);
    picture->setPixels(rgb);
    return picture;
}

// The quarters of the frame show the picture's pixels.
void expectPicture(const std::array<std::uint8_t, 12>& rgb) {
    // The centres follow the picture's order, bottom row first and west before east, so quarter p
    // shows the bytes from 3 * p on.
    const std::array<std::array<int, 2>, 4> centres{{{16, 16}, {48, 16}, {16, 48}, {48, 48}}};
    for (std::size_t p = 0; p < centres.size(); ++p) {
        SCOPED_TRACE("quarter " + std::to_string(p));
        const BackgroundRgba pixel = backgroundPixel(centres[p][0], centres[p][1]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], rgb[3 * p + c], 24) << "component " << c;
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST_F(Background, ARampWithAPictureShowsThePicture) {
    rc().setBackgroundRampEnable(true);
    const std::array<std::uint8_t, 12> first{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    auto picture = rampPicture(first);
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {picture});
    ASSERT_TRUE(rc().drawBackground());
    expectPicture(first);
    // The picture got its texture handle from being drawn and keeps it for later draws.
    EXPECT_NE(picture->sharedTexObjHdl(), 0u);
    EXPECT_TRUE(rc().isTexObjDefined(picture->sharedTexObjHdl()));
    // Only the picture holds its handle, and what is drawn next is not textured with it.
    EXPECT_EQ(
        Jt::GAPIObjMgr::instance().hdlRefCount(Jt::GAPIObjKind::TexObj, picture->sharedTexObjHdl()),
        1);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);

    // A new picture in place of the old one, likely with the handle the old one let go of,
    // shows its own pixels.
    const std::uint32_t oldHandle = picture->sharedTexObjHdl();
    // The test and the ramp each hold the picture. Both must let go before its texture is deleted,
    // and the context is bound first so that GL can do it.
    rc().bind();
    picture = nullptr;
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {});
    EXPECT_FALSE(rc().isTexObjDefined(oldHandle));
    const std::array<std::uint8_t, 12> second{0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255};
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {rampPicture(second)});
    ASSERT_TRUE(rc().drawBackground());
    expectPicture(second);
}

TEST_F(Background, APictureGivenNewPixelsShowsThemNextTime) {
    rc().bind();
    rc().setBackgroundRampEnable(true);
    const std::array<std::uint8_t, 12> first{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    auto picture = rampPicture(first);
    rc().setBackgroundRamp(rampCases[2].corners, unitCorners, {picture});
    ASSERT_TRUE(rc().drawBackground());
    expectPicture(first);

    // Each pixel is the complement of the one before, red to cyan for instance, so a texture that
    // was not sent again would be wrong in every colour component.
    const std::array<std::uint8_t, 12> second{0, 255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0};
    ASSERT_TRUE(picture->setPixels(second));
    ASSERT_TRUE(rc().drawBackground());
    expectPicture(second);
}

// The grid's background: a context that asks for GL 1.4 on the same driver (2.0 would need
// another index format than the 4.5 contexts of the process fixed).
using GridBackground = GlRenderContextTest;

TEST_F(GridBackground, EachRampIsDrawnWithTheGridAndLeavesCullingAndStencilOff) {
    auto context = older(140);
    context->setBackgroundRampEnable(true);
    for (const RampCase& ramp : rampCases) {
        SCOPED_TRACE(ramp.name);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Culling, stencil, lighting and texturing are set to the opposite of what is expected
        // afterwards. Drawing changes them, so they are set anew for each ramp.
        context->setHwCullEnable(true);
        context->setStencilEnable(true);
        context->setLightingEnable(false);
        context->enableTexturing(0, JtTexType{2});
        // Read before the draw, to show below that whatever matrices the grid needs are put back.
        const auto modelView = matrix(GL_MODELVIEW_MATRIX);
        const auto projection = matrix(GL_PROJECTION_MATRIX);
        context->setBackgroundRamp(ramp.corners, unitCorners, {});
        ASSERT_TRUE(context->drawBackground());
        expectRamp(ramp.corners);
        // The older context draws the ramp without a program, so no shader handle ever appears.
        EXPECT_EQ(context->backgroundShader(), 0u);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelView);
        EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

// The default actions are plain objects that can be set on any context. They cast it to the
// interface they need, and when the cast fails they report and return false.
TEST(BackgroundActions, OnAContextOfAnotherInterfaceTheyReportInsteadOfDrawing) {
    auto other = makeJtRef<PlainRenderContext>();
    other->setClearBufferAction(&DaRIRRenderContext::s_defaultCBAction, nullptr);
    other->setDrawBackgroundAction(&DaRIRRenderContext::s_defaultDBGAction, nullptr);
    KeptErrors kept;
    EXPECT_FALSE(other->clearBuffers(JT_BUFFER_COLOR));
    auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->condition(), "dynamic_cast<DaRIRRenderContext*>(&rc) != 0");
    EXPECT_FALSE(other->drawBackground());
    // The first report was already taken, so this one can only come from drawBackground.
    EXPECT_TRUE(JtErrorState::takeLastError());
}
