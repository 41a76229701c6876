/*
 * Checks the render-state setters against real GL state, and the cache that lets a repeated value
 * skip its GL call. Tables of lambdas pair a setter with a reader, and loops run them on the
 * fixture's context, so state carries over from one case to the next. Cache tests change GL
 * directly between two equal calls and see which value survives. Other tests cover reversed
 * culling and winding, illegal values, clip planes, contexts of older GL versions and the
 * toolkit-to-GL conversions. The last test compares a default-constructed cache with an untouched
 * GL context, since skipping calls is right only if both start equal.
 */
#include "platform/jt/JtErrorState.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Ctx = GlRenderContext;
using Reader = std::function<std::vector<double>()>;

class RenderState : public GlRenderContextTest {};

// Keeps errors on this thread for the life of the object, so that a report returns.
class KeptErrors {
public:
    KeptErrors() { JtErrorState::setKeepErrors(true); }
    // Takes any error still waiting before keeping ends, so that it cannot show up in a later test
    // on this thread. Keeping is switched off rather than put back to its former value, so a
    // nested object would end it for the outer one too.
    ~KeptErrors() {
        JtErrorState::takeLastError();
        JtErrorState::setKeepErrors(false);
    }
};

// One row of the setter table: set returns the setter's own success flag, and read must then give
// exactly the expected values, in the same order.
struct SetterCase {
    std::string name;
    std::function<bool(Ctx&)> set;
    Reader read;
    std::vector<double> expected;
};

// Returns a vector of one 1.0 or 0.0, so that switches compare in the same way as numeric state.
std::vector<double> isEnabled(GLenum capability) {
    return {glIsEnabled(capability) ? 1.0 : 0.0};
}

std::vector<double> ints(std::initializer_list<GLenum> names) {
    std::vector<double> values;
    for (GLenum name : names) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        values.push_back(value);
    }
    return values;
}

std::vector<double> reals(GLenum name, int count) {
    std::vector<GLfloat> values(count);
    glGetFloatv(name, values.data());
    return {values.begin(), values.end()};
}

// Reads the blend switch of draw buffers 0 to 7 one by one, because glIsEnabled(GL_BLEND) tells
// only about buffer 0. GL 3.0 and later guarantee at least eight draw buffers.
std::vector<double> blendBuffers() {
    std::vector<double> values;
    for (GLuint i = 0; i < 8; ++i)
        values.push_back(glIsEnabledi(GL_BLEND, i) ? 1.0 : 0.0);
    return values;
}

TEST_F(RenderState, EachSetterLeavesGLInTheStateItNames) {
    // The toolkit enums are numbers that start at 1. Comparison functions run from 1 for GL_NEVER
    // to 8 for GL_NOTEQUAL, so depth function 7 must arrive as GL_GREATER, stencil function 5 as
    // GL_EQUAL and alpha function 4 as GL_LEQUAL.
    const std::vector<SetterCase> cases = {
        {"colour mask",
         [](Ctx& c) { return c.setColorMask(true, false, true, false); },
         [] { return ints({GL_COLOR_WRITEMASK}); },
         {1}},
        {"depth off",
         [](Ctx& c) { return c.setDepthEnable(false); },
         [] { return isEnabled(GL_DEPTH_TEST); },
         {0}},
        {"depth function",
         [](Ctx& c) { return c.setDepthFunc(JtDepthFunc{7}); },
         [] { return ints({GL_DEPTH_FUNC}); },
         {GL_GREATER}},
        {"depth mask",
         [](Ctx& c) { return c.setDepthMask(false); },
         [] { return ints({GL_DEPTH_WRITEMASK}); },
         {0}},
        {"rasterizer discard",
         [](Ctx& c) {
             // The result of this setter is not checked; the lambda supplies the true that the
             // loop expects from a row.
             c.setRasterizerDiscard(true);
             return true;
         },
         [] { return isEnabled(GL_RASTERIZER_DISCARD); },
         {1}},
        {"stencil test",
         [](Ctx& c) { return c.setStencilEnable(true); },
         [] { return isEnabled(GL_STENCIL_TEST); },
         {1}},
        {"stencil function",
         [](Ctx& c) { return c.setStencilFunc(JtStencilFunc{5}, 3, 0x0F); },
         [] {
             // One call sets all three values, so they are read together, in the order of its
             // arguments.
             return ints({GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_VALUE_MASK});
         },
         {GL_EQUAL, 3, 0x0F}},
        {"stencil write mask",
         [](Ctx& c) { return c.setStencilMask(0x3C); },
         [] { return ints({GL_STENCIL_WRITEMASK}); },
         {0x3C}},
        {"stencil clear",
         [](Ctx& c) { return c.setStencilClear(7); },
         [] { return ints({GL_STENCIL_CLEAR_VALUE}); },
         {7}},
        {"stencil operations",
         [](Ctx& c) { return c.setStencilOp(JtStencilOp{3}, JtStencilOp{4}, JtStencilOp{6}); },
         [] {
             // The arguments stand for stencil fail, depth fail and depth pass, in that order: 3
             // becomes GL_REPLACE, 4 GL_INCR and 6 GL_INVERT.
             return ints({GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS});
         },
         {GL_REPLACE, GL_INCR, GL_INVERT}},
        {"unknown stencil operation keeps",
         [](Ctx& c) { return c.setStencilOp(JtStencilOp{9}, JtStencilOp{2}, JtStencilOp{5}); },
         [] {
             // Operation 9 is outside the table and falls back to GL_KEEP. The row before left
             // GL_REPLACE there, so reading GL_KEEP shows that the fallback was really sent and
             // not merely left over.
             return ints({GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS});
         },
         {GL_KEEP, GL_ZERO, GL_DECR}},
        {"scissor test",
         [](Ctx& c) { return c.setScissorEnable(true); },
         [] { return isEnabled(GL_SCISSOR_TEST); },
         {1}},
        {"scissor box",
         [](Ctx& c) { return c.setScissorRect(1, 2, 30, 40); },
         [] { return reals(GL_SCISSOR_BOX, 4); },
         {1, 2, 30, 40}},
        {"alpha test",
         [](Ctx& c) { return c.setAlphaEnable(true); },
         [] { return isEnabled(GL_ALPHA_TEST); },
         {1}},
        {"alpha function",
         [](Ctx& c) { return c.setAlphaFunc(JtAlphaFunc{4}, 0.5f); },
         [] {
             // The function is read as an integer and the reference as a float, since an integer
             // read would lose the 0.5.
             return std::vector<double>{ints({GL_ALPHA_TEST_FUNC})[0],
                                        reals(GL_ALPHA_TEST_REF, 1)[0]};
         },
         {GL_LEQUAL, 0.5}},
        {"blending on",
         [](Ctx& c) { return c.setBlendEnable(true); },
         blendBuffers,
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"blending by draw buffer",
         [](Ctx& c) { return c.setBlendEnable(JtBitField<1>(0x5)); },
         blendBuffers,
         {1, 0, 1, 0, 0, 0, 0, 0}},
        {"blend factors",
         [](Ctx& c) {
             // Source and destination for colour come first, then the same pair for alpha: 6
             // becomes GL_SRC_ALPHA, 10 GL_ONE_MINUS_SRC_ALPHA, 2 GL_ONE and 14
             // GL_ONE_MINUS_CONSTANT_ALPHA.
             return c.setBlendFunc(JtBlendFunc{6}, JtBlendFunc{10}, JtBlendFunc{2},
                                   JtBlendFunc{14});
         },
         [] {
             return ints(
                 {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA});
         },
         {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_CONSTANT_ALPHA}},
        {"two blend factors and an unknown one",
         [](Ctx& c) { return c.setBlendFunc(JtBlendFunc{11}, JtBlendFunc{40}); },
         [] {
             // The form with two arguments uses the colour factors for alpha as well, so each
             // expected value appears twice. Factor 40 is outside the table and becomes GL_ZERO.
             return ints(
                 {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA});
         },
         {GL_SRC_ALPHA_SATURATE, GL_ZERO, GL_SRC_ALPHA_SATURATE, GL_ZERO}},
        {"blend colour",
         [](Ctx& c) {
             return c.setBlendColor({0.25f, 0.5f, 0.75f, 1.0f});
         },
         [] { return reals(GL_BLEND_COLOR, 4); },
         {0.25, 0.5, 0.75, 1.0}},
        {"polygon offset for fills",
         [](Ctx& c) { return c.setPolygonOffsetFillEnable(true); },
         [] { return isEnabled(GL_POLYGON_OFFSET_FILL); },
         {1}},
        {"polygon offset for lines",
         [](Ctx& c) { return c.setPolygonOffsetLineEnable(true); },
         [] { return isEnabled(GL_POLYGON_OFFSET_LINE); },
         {1}},
        {"polygon offset",
         [](Ctx& c) { return c.setPolygonOffset(1.5f, 2.0f); },
         [] {
             // Factor comes before units, as in the setter; two different numbers would reveal a
             // swap.
             return std::vector<double>{reals(GL_POLYGON_OFFSET_FACTOR, 1)[0],
                                        reals(GL_POLYGON_OFFSET_UNITS, 1)[0]};
         },
         {1.5, 2.0}},
        {"culling",
         [](Ctx& c) { return c.setHwCullEnable(true); },
         [] { return isEnabled(GL_CULL_FACE); },
         {1}},
        {"cull front faces",
         [](Ctx& c) { return c.setHwCullMode(JtHwCullMode{2}); },
         [] { return ints({GL_CULL_FACE_MODE}); },
         {GL_FRONT}},
        {"cull both",
         [](Ctx& c) { return c.setHwCullMode(JtHwCullMode{3}); },
         [] { return ints({GL_CULL_FACE_MODE}); },
         {GL_FRONT_AND_BACK}},
        {"clockwise",
         [](Ctx& c) { return c.setWindingOrder(JtWindingOrder{1}); },
         [] { return ints({GL_FRONT_FACE}); },
         {GL_CW}},
        {"polygon modes",
         [](Ctx& c) { return c.setPgonMode(JtPgonMode{2}, JtPgonMode{3}); },
         [] { return reals(GL_POLYGON_MODE, 2); },
         {GL_LINE, GL_POINT}},
        {"one polygon mode",
         [](Ctx& c) { return c.setPgonMode(JtPgonMode{2}, JtPgonMode{2}); },
         [] { return reals(GL_POLYGON_MODE, 2); },
         {GL_LINE, GL_LINE}},
        {"point and line smoothing",
         [](Ctx& c) { return c.setSmoothing(0x1003); },
         [] {
             // The low bits pick what is smoothed: 0x3 covers points and lines, and 0x4 covers
             // polygons, which stay off here. 0x1000 alone is what the cache starts with when
             // nothing is smoothed.
             return std::vector<double>{isEnabled(GL_POINT_SMOOTH)[0], isEnabled(GL_LINE_SMOOTH)[0],
                                        isEnabled(GL_POLYGON_SMOOTH)[0]};
         },
         {1, 1, 0}},
        {"point size",
         [](Ctx& c) { return c.setPointSize(4.0f); },
         [] { return reals(GL_POINT_SIZE, 1); },
         {4}},
        {"line width",
         [](Ctx& c) { return c.setLineWidth(2.0f); },
         [] { return reals(GL_LINE_WIDTH, 1); },
         {2}},
        {"line stipple",
         [](Ctx& c) { return c.setLineStipple(0x0F0F); },
         [] {
             // A pattern with gaps must both switch stippling on and be stored.
             return std::vector<double>{isEnabled(GL_LINE_STIPPLE)[0],
                                        ints({GL_LINE_STIPPLE_PATTERN})[0]};
         },
         {1, 0x0F0F}},
        {"solid lines still set the pattern",
         [](Ctx& c) { return c.setLineStipple(0xFFFF); },
         [] {
             // 0xFFFF has no gaps, so stippling goes off, yet the pattern is still sent. The row
             // before left it on with 0x0F0F, so both values have to change here.
             return std::vector<double>{isEnabled(GL_LINE_STIPPLE)[0],
                                        ints({GL_LINE_STIPPLE_PATTERN})[0]};
         },
         {0, 0xFFFF}},
    };
    // The trace puts the row's name into a failure message, which would otherwise show only this
    // shared loop.
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.set(rc()));
        EXPECT_EQ(c.read(), c.expected);
        // Catches a GL error raised by this row's setter or reader. Asking also clears the flag,
        // so the error is not blamed on the next row.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A row for the tests that call set twice with changeBehind in between. The last field is what GL
// must hold afterwards: the value from changeBehind where the setter has a cache, or the setter's
// own value where it has none.
struct CacheCase {
    std::string name;
    std::function<void(Ctx&)> set;
    std::function<void()> changeBehind; // GL's state changed past the context
    Reader read;
    std::vector<double> changed;
};

// A value set again makes no GL call: GL keeps what was changed behind the cache.
TEST_F(RenderState, ARepeatedValueMakesNoGLCall) {
    // A row proves something only if changeBehind leaves a value other than the setter's. Depth
    // function 6, for example, is GL_GEQUAL and the direct call sets GL_NEVER; reading GL_NEVER at
    // the end means the second call stopped at the cache. Afterwards cache and GL disagree for
    // that value, so a later row must not rely on it.
    const std::vector<CacheCase> cases = {
        {"depth test",
         [](Ctx& c) { c.setDepthEnable(true); },
         [] { glDisable(GL_DEPTH_TEST); },
         [] { return isEnabled(GL_DEPTH_TEST); },
         {0}},
        {"depth function",
         [](Ctx& c) { c.setDepthFunc(JtDepthFunc{6}); },
         [] { glDepthFunc(GL_NEVER); },
         [] { return ints({GL_DEPTH_FUNC}); },
         {GL_NEVER}},
        {"depth mask",
         [](Ctx& c) { c.setDepthMask(false); },
         [] { glDepthMask(GL_TRUE); },
         [] { return ints({GL_DEPTH_WRITEMASK}); },
         {1}},
        {"colour mask",
         [](Ctx& c) { c.setColorMask(false, true, true, true); },
         [] { glColorMask(1, 1, 1, 1); },
         [] { return ints({GL_COLOR_WRITEMASK}); },
         {1}},
        {"stencil test",
         [](Ctx& c) { c.setStencilEnable(true); },
         [] { glDisable(GL_STENCIL_TEST); },
         [] { return isEnabled(GL_STENCIL_TEST); },
         {0}},
        {"stencil function",
         [](Ctx& c) { c.setStencilFunc(JtStencilFunc{3}, 1, 0xFF); },
         [] { glStencilFunc(GL_ALWAYS, 1, 0xFF); },
         [] { return ints({GL_STENCIL_FUNC}); },
         {GL_ALWAYS}},
        {"stencil write mask",
         [](Ctx& c) { c.setStencilMask(0x0F); },
         [] { glStencilMask(0xFF); },
         [] { return ints({GL_STENCIL_WRITEMASK}); },
         {0xFF}},
        {"stencil clear",
         [](Ctx& c) { c.setStencilClear(3); },
         [] { glClearStencil(0); },
         [] { return ints({GL_STENCIL_CLEAR_VALUE}); },
         {0}},
        {"scissor test",
         [](Ctx& c) { c.setScissorEnable(true); },
         [] { glDisable(GL_SCISSOR_TEST); },
         [] { return isEnabled(GL_SCISSOR_TEST); },
         {0}},
        {"alpha test",
         [](Ctx& c) { c.setAlphaEnable(true); },
         [] { glDisable(GL_ALPHA_TEST); },
         [] { return isEnabled(GL_ALPHA_TEST); },
         {0}},
        {"alpha function",
         [](Ctx& c) { c.setAlphaFunc(JtAlphaFunc{7}, 0.25f); },
         [] { glAlphaFunc(GL_ALWAYS, 0.25f); },
         [] { return ints({GL_ALPHA_TEST_FUNC}); },
         {GL_ALWAYS}},
        {"blending",
         [](Ctx& c) { c.setBlendEnable(true); },
         [] { glDisable(GL_BLEND); },
         [] { return isEnabled(GL_BLEND); },
         {0}},
        {"blend factors",
         [](Ctx& c) { c.setBlendFunc(JtBlendFunc{6}, JtBlendFunc{10}); },
         [] { glBlendFunc(GL_ONE, GL_ZERO); },
         [] { return ints({GL_BLEND_SRC_RGB}); },
         {GL_ONE}},
        {"blend colour",
         [](Ctx& c) {
             c.setBlendColor({0.5f, 0.5f, 0.5f, 0.5f});
         },
         [] { glBlendColor(0, 0, 0, 0); },
         [] { return reals(GL_BLEND_COLOR, 1); },
         {0}},
        {"polygon offset for fills",
         [](Ctx& c) { c.setPolygonOffsetFillEnable(true); },
         [] { glDisable(GL_POLYGON_OFFSET_FILL); },
         [] { return isEnabled(GL_POLYGON_OFFSET_FILL); },
         {0}},
        {"polygon offset for lines",
         [](Ctx& c) { c.setPolygonOffsetLineEnable(true); },
         [] { glDisable(GL_POLYGON_OFFSET_LINE); },
         [] { return isEnabled(GL_POLYGON_OFFSET_LINE); },
         {0}},
        {"culling",
         [](Ctx& c) { c.setHwCullEnable(true); },
         [] { glDisable(GL_CULL_FACE); },
         [] { return isEnabled(GL_CULL_FACE); },
         {0}},
        {"cull mode",
         [](Ctx& c) { c.setHwCullMode(JtHwCullMode{2}); },
         [] { glCullFace(GL_BACK); },
         [] { return ints({GL_CULL_FACE_MODE}); },
         {GL_BACK}},
        {"winding",
         [](Ctx& c) { c.setWindingOrder(JtWindingOrder{1}); },
         [] { glFrontFace(GL_CCW); },
         [] { return ints({GL_FRONT_FACE}); },
         {GL_CCW}},
        {"smoothing",
         [](Ctx& c) { c.setSmoothing(0x1004); },
         [] { glDisable(GL_POLYGON_SMOOTH); },
         [] { return isEnabled(GL_POLYGON_SMOOTH); },
         {0}},
        {"lighting",
         [](Ctx& c) { c.setLightingEnable(true); },
         [] { glDisable(GL_LIGHTING); },
         [] { return isEnabled(GL_LIGHTING); },
         {0}},
        {"shading model",
         [](Ctx& c) { c.setShadingModel(JtMtlShadeModel{1}); },
         [] { glShadeModel(GL_SMOOTH); },
         [] { return ints({GL_SHADE_MODEL}); },
         {GL_SMOOTH}},
        {"separate specular",
         [](Ctx& c) { c.setSeparateSpec(true); },
         [] { glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR); },
         [] { return ints({GL_LIGHT_MODEL_COLOR_CONTROL}); },
         {GL_SINGLE_COLOR}},
        {"colour tracking",
         [](Ctx& c) { c.setMtlTracksVtxColor(true); },
         [] { glDisable(GL_COLOR_MATERIAL); },
         [] { return isEnabled(GL_COLOR_MATERIAL); },
         {0}},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(rc());
        c.changeBehind();
        // Must find its value in the cache and stop there; if it reached GL, the reader would
        // return the setter's value and the row would fail.
        c.set(rc());
        EXPECT_EQ(c.read(), c.changed);
    }
}

// The setters without a cache reach GL each time.
TEST_F(RenderState, SettersWithoutACacheAlwaysCallGL) {
    // The same three steps with the opposite expectation: the second call must overwrite what was
    // changed directly. Moving a setter behind a cache means moving its row to the table above.
    const std::vector<CacheCase> cases = {
        {"stencil operations",
         [](Ctx& c) { c.setStencilOp(JtStencilOp{3}, JtStencilOp{3}, JtStencilOp{3}); },
         [] { glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP); },
         [] { return ints({GL_STENCIL_FAIL}); },
         {GL_REPLACE}},
        {"scissor box",
         [](Ctx& c) { c.setScissorRect(2, 2, 8, 8); },
         [] { glScissor(0, 0, 1, 1); },
         [] { return reals(GL_SCISSOR_BOX, 4); },
         {2, 2, 8, 8}},
        {"line width",
         [](Ctx& c) { c.setLineWidth(3.0f); },
         [] { glLineWidth(1.0f); },
         [] { return reals(GL_LINE_WIDTH, 1); },
         {3}},
        {"line stipple",
         [](Ctx& c) { c.setLineStipple(0x00FF); },
         [] { glDisable(GL_LINE_STIPPLE); },
         [] { return isEnabled(GL_LINE_STIPPLE); },
         {1}},
        {"polygon modes",
         [](Ctx& c) { c.setPgonMode(JtPgonMode{3}, JtPgonMode{3}); },
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
         [] { return reals(GL_POLYGON_MODE, 1); },
         {GL_POINT}},
        {"fog",
         [](Ctx& c) { c.setFogEnable(true); },
         [] { glDisable(GL_FOG); },
         [] { return isEnabled(GL_FOG); },
         {1}},
        {"light",
         [](Ctx& c) { c.setLightEnable(2, true); },
         [] { glDisable(GL_LIGHT2); },
         [] { return isEnabled(GL_LIGHT2); },
         {1}},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(rc());
        c.changeBehind();
        c.set(rc());
        // Tells a reader that returned nothing apart from one that returned a wrong value.
        EXPECT_NE(c.read(), std::vector<double>{}) << "read nothing";
        EXPECT_EQ(c.read(), c.changed);
    }
}

TEST_F(RenderState, AFunctionOutsideTheTableIsRememberedButNotSent) {
    // The comparison table ends at 8, so 9 has no GL function. The cache takes it while GL stays
    // at its default GL_LESS, which means renderState() does not describe GL after such a call.
    // Alpha function 0 tests the other end of the table.
    rc().setDepthFunc(JtDepthFunc{9});
    EXPECT_EQ(ints({GL_DEPTH_FUNC}), (std::vector<double>{GL_LESS}));
    EXPECT_EQ(rc().renderState().depthFunc, 9);
    rc().setAlphaFunc(JtAlphaFunc{0}, 0.5f);
    EXPECT_EQ(rc().renderState().alphaFunc, 0);
    EXPECT_EQ(ints({GL_ALPHA_TEST_FUNC}), (std::vector<double>{GL_ALWAYS}));
}

TEST_F(RenderState, ColourWritesDecideWhetherTransparentShapesDrawTransparently) {
    constexpr auto transparentDrawing = JtRenderState::TRANSPARENT_DRAWING;
    // Sets two flags: one records that transparency was asked for, the other that transparent
    // shapes are really drawn that way. The second also depends on the colour mask.
    rc().setTransparencyEnable(true);
    EXPECT_EQ(rc().renderState().transparencyFlags,
              transparentDrawing | JtRenderState::TRANSPARENCY_ON);
    // With no channel writable, drawing transparently has no use, so its flag must go although
    // transparency was not switched off.
    rc().setColorMask(false, false, false, false);
    EXPECT_NE(rc().renderState().byteA & JtRenderState::A_NO_COLOR_WRITABLE, 0);
    EXPECT_EQ(rc().renderState().transparencyFlags & transparentDrawing, 0);
    // One writable channel is enough to bring the drawing flag back without another
    // setTransparencyEnable call, so the request must have been remembered.
    rc().setColorMask(true, false, false, false);
    EXPECT_EQ(rc().renderState().byteA & JtRenderState::A_NO_COLOR_WRITABLE, 0);
    EXPECT_NE(rc().renderState().transparencyFlags & transparentDrawing, 0);
    EXPECT_EQ(ints({GL_COLOR_WRITEMASK}), (std::vector<double>{1}));
    rc().setTransparencyEnable(false);
    EXPECT_EQ(rc().renderState().transparencyFlags, 0);
}

// Mode 1 culls back faces and order 2 is counter-clockwise; reversal sends the opposite of each.
// Mode 3 culls both sides and has no opposite, so it stays as it is.
TEST_F(RenderState, SenseReversalSwapsTheCulledFacesAndTheWinding) {
    rc().setSenseReverse(true);
    rc().setHwCullMode(JtHwCullMode{1});
    EXPECT_EQ(ints({GL_CULL_FACE_MODE}), (std::vector<double>{GL_FRONT}));
    rc().setHwCullMode(JtHwCullMode{3});
    EXPECT_EQ(ints({GL_CULL_FACE_MODE}), (std::vector<double>{GL_FRONT_AND_BACK}));

    rc().setWindingOrder(JtWindingOrder{2});
    EXPECT_EQ(ints({GL_FRONT_FACE}), (std::vector<double>{GL_CW}));
    // Toggling works on top of reversal: order 2 was sent as GL_CW, so its counterpart goes out as
    // GL_CCW. The second toggle returns to order 2, which the last check of this test relies on.
    EXPECT_TRUE(rc().toggleWindingOrder());
    EXPECT_EQ(ints({GL_FRONT_FACE}), (std::vector<double>{GL_CCW}));
    EXPECT_TRUE(rc().toggleWindingOrder());
    EXPECT_EQ(ints({GL_FRONT_FACE}), (std::vector<double>{GL_CW}));

    // Switching back applies the requested order again.
    rc().setSenseReverse(false);
    EXPECT_EQ(ints({GL_FRONT_FACE}), (std::vector<double>{GL_CCW}));
}

TEST_F(RenderState, SwitchingReversalReappliesTheStoredCullMode) {
    rc().setHwCullMode(JtHwCullMode{1});
    // No cull call follows, so setSenseReverse itself has to send the stored mode 1 again, now as
    // GL_FRONT.
    rc().setSenseReverse(true);
    EXPECT_EQ(ints({GL_CULL_FACE_MODE}), (std::vector<double>{GL_FRONT}));
    // Moves from mode 1 to mode 2, which means front faces and which reversal turns into GL_BACK.
    EXPECT_TRUE(rc().toggleHwCullMode());
    EXPECT_EQ(ints({GL_CULL_FACE_MODE}), (std::vector<double>{GL_BACK}));
}

TEST_F(RenderState, IllegalModesAreReportedAndLeaveTheCaches) {
    // Needed before the first illegal call, so that the reports below return to the test and can
    // be read with takeLastError.
    KeptErrors kept;
    EXPECT_FALSE(rc().toggleWindingOrder()); // no order set yet
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "Illegal winding order");
    EXPECT_FALSE(rc().setWindingOrder(JtWindingOrder{5}));
    // The report for order 5 above was not taken; the check below expects the newest one, about
    // culling.
    EXPECT_FALSE(rc().setHwCullMode(JtHwCullMode{4}));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "Illegal culling mode");
    // No legal cull mode was set in this test, so the cache must still hold its starting 0.
    EXPECT_EQ(rc().renderState().cullMode, 0);

    // Gives both sides a known legal mode, lines, so that the failed call below has something to
    // leave unchanged.
    rc().setPgonMode(JtPgonMode{2}, JtPgonMode{2});
    EXPECT_FALSE(rc().setPgonMode(JtPgonMode{1}, JtPgonMode{4}));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "Illegal polygon mode");
    // The front mode was sent before the back one was found bad; the caches stay.
    EXPECT_EQ(reals(GL_POLYGON_MODE, 2), (std::vector<double>{GL_FILL, GL_LINE}));
    // GL now fills front faces while the cache still says 2. A later setPgonMode(2, 2) puts that
    // right, because polygon modes are sent to GL on each call.
    EXPECT_EQ(rc().renderState().frontPgonMode, 2);
    EXPECT_EQ(rc().renderState().backPgonMode, 2);
}

TEST_F(RenderState, ClipPlanesAreGivenInTheirCoordinateSystem) {
    JtSquareMatrix<float, 4> view;
    view(3, 2) = -5.0f; // the eye 5 units up the z axis
    rc().setViewMatrix(view);
    JtSquareMatrix<float, 4> model;
    model(3, 2) = -3.0f;
    rc().loadMatrix(model);
    struct Case {
        JtCoordSystem coordSystem;
        std::array<double, 4> eyePlane;
    };
    // The plane z = 1 is given in three systems and read back in eye space. View coordinates keep
    // it as (0, 0, 1, -1). World z is eye z + 5, so the last term becomes 5 - 1 = 4. Model z is
    // eye z + 3, which gives 3 - 1 = 2.
    const Case cases[] = {{JT_COORDSYS_VPCS, {0, 0, 1, -1}},
                          {JT_COORDSYS_WCS, {0, 0, 1, 4}},
                          {JT_COORDSYS_MCS, {0, 0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coordSystem);
        EXPECT_TRUE(rc().enableClipPlane(2, {0, 0, 1, -1}, c.coordSystem));
        std::array<double, 4> equation{};
        // GL transforms a plane by the modelview matrix current when it is set, and returns it in
        // eye coordinates. The result therefore shows which matrix was loaded at that moment.
        glGetClipPlane(GL_CLIP_PLANE2, equation.data());
        EXPECT_EQ(equation, c.eyePlane);
        EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE2));
        // Element 14 is the z translation. It must be the model's -3 again, or whatever is drawn
        // next would use the matrix loaded for the plane.
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX)[14], -3.0);
    }
    KeptErrors kept;
    // 4 is none of the known coordinate systems, so the call must fail before it enables anything.
    // Plane 1 is used because the loop above left it off.
    EXPECT_FALSE(rc().enableClipPlane(1, {0, 0, 1, 0}, JtCoordSystem{4}));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
}

TEST_F(RenderState, DisablingAllClipPlanesDisablesTheEnabledOnesFromPlaneOne) {
    // Enabling a plane switches it on in GL but does not record it in clipPlanes, so the test sets
    // those bits itself.
    for (std::int32_t plane : {0, 1, 2, 3})
        rc().enableClipPlane(plane, {1, 0, 0, 0}, JT_COORDSYS_VPCS);
    // The renderer records planes 0, 1 and 3; plane 2 is not recorded.
    for (std::int32_t plane : {0, 1, 3})
        rc()._renderState().clipPlanes.set(plane);
    // Goes by the recorded bits and starts at plane 1: planes 1 and 3 go off, plane 0 is passed
    // over, and plane 2 stays on because nothing recorded it.
    EXPECT_TRUE(rc().disableAllClipPlanes());
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE2));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE3));
    // The recorded bits were 0xB, for planes 0, 1 and 3; clearing 1 and 3 leaves 0x1.
    EXPECT_EQ(rc().renderState().clipPlanes, JtBitField<1>(0x1));
    EXPECT_EQ(rc().renderState().clipPlaneBookkeeping, (std::array<std::uint16_t, 2>{0, 1}));
}

TEST_F(RenderState, BlendingOffGoesBufferByBuffer) {
    // Bits 1 and 2 are set while buffer 0 stays off, so switching off must reach buffers beyond
    // the first and also empty the cached mask.
    rc().setBlendEnable(JtBitField<1>(0x6));
    rc().setBlendEnable(false);
    EXPECT_EQ(blendBuffers(), std::vector<double>(8, 0.0));
    EXPECT_EQ(rc().renderState().blendEnable, JtBitField<1>());
}

// The conversions are static and need no GL context, hence no fixture. Stencil operations run from
// 1 to 6 and blend factors from 1 to 14. Values just outside give GL_KEEP and GL_ZERO, so a new
// table entry would move these limits.
TEST(RenderStateConversion, ToolkitValuesOutsideTheTablesBecomeTheDefaults) {
    EXPECT_EQ(DaRIRRenderContext::_JtStencilOpToOGL(JtStencilOp{1}), GLenum{GL_KEEP});
    EXPECT_EQ(DaRIRRenderContext::_JtStencilOpToOGL(JtStencilOp{6}), GLenum{GL_INVERT});
    EXPECT_EQ(DaRIRRenderContext::_JtStencilOpToOGL(JtStencilOp{0}), GLenum{GL_KEEP});
    EXPECT_EQ(DaRIRRenderContext::_JtStencilOpToOGL(JtStencilOp{7}), GLenum{GL_KEEP});
    EXPECT_EQ(DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc{1}), GLenum{GL_ZERO});
    EXPECT_EQ(DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc{3}), GLenum{GL_DST_COLOR});
    EXPECT_EQ(DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc{14}),
              GLenum{GL_ONE_MINUS_CONSTANT_ALPHA});
    EXPECT_EQ(DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc{15}), GLenum{GL_ZERO});
}

} // namespace

namespace {

// Contexts that ask for an older GL on the same driver.
class OlderRenderState : public GlRenderContextTest {};

TEST_F(OlderRenderState, BelowGL14ColourAndAlphaFactorsMustAgree) {
    // glBlendFuncSeparate belongs to GL from 1.4 on, so a 1.3 context has one pair of factors for
    // colour and alpha together.
    auto gl13 = older(130);
    KeptErrors kept;
    // The colour source is 6 and the alpha source 2, which one pair cannot express. The call
    // reports the mismatch but still returns true and uses the colour factors for both, so alpha
    // gets GL_SRC_ALPHA instead of GL_ONE.
    EXPECT_TRUE(
        gl13->setBlendFunc(JtBlendFunc{6}, JtBlendFunc{10}, JtBlendFunc{2}, JtBlendFunc{10}));
    const auto error = JtErrorState::takeLastError();
    // Stops the test here if nothing was reported, because the next line reads through the
    // pointer.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->condition(), "eSrcOGLClr == eSrcOGLAlf && eDstOGLClr == eDstOGLAlf");
    EXPECT_EQ(ints({GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA}),
              (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(OlderRenderState, BelowGL30BlendingSwitchesAllDrawBuffersAtOnce) {
    auto gl14 = older(140); // 1.5 to 2.1 would need another index format than the 4.5 context fixed
    // Blend switches for single draw buffers came with GL 3.0. Below that a mask with any bit set
    // can only mean all buffers, so 0x1 turns on all eight.
    gl14->setBlendEnable(JtBitField<1>(0x1));
    EXPECT_EQ(blendBuffers(), std::vector<double>(8, 1.0));
    // The fixture's own context addresses the buffers singly, so 0x2 leaves buffer 1 alone
    // enabled.
    rc().setBlendEnable(JtBitField<1>(0x2));
    EXPECT_EQ(blendBuffers(), (std::vector<double>{0, 1, 0, 0, 0, 0, 0, 0}));

    // Rasterizer discard also came with GL 3.0, so this context must leave the switch untouched.
    gl14->setRasterizerDiscard(true);
    EXPECT_FALSE(glIsEnabled(GL_RASTERIZER_DISCARD));
}

} // namespace

namespace {

// The caches start as a fresh GL context is, or the first setter of a value would be skipped.
TEST(FreshRenderState, TheCachesHoldWhatAFreshGLContextHolds) {
    // Comes first, because the reads below need a current GL context. No render context is set up
    // on it, so they return GL's own defaults.
    HeadlessGlContext fresh;
    const JtRenderState state;
    // Turns a flag packed into byteA into the 1.0 or 0.0 that the readers return.
    const auto bit = [&state](std::uint8_t mask) { return (state.byteA & mask) != 0 ? 1.0 : 0.0; };
    EXPECT_EQ(isEnabled(GL_LIGHTING)[0], bit(JtRenderState::A_LIGHTING));
    EXPECT_EQ(ints({GL_COLOR_WRITEMASK})[0], bit(JtRenderState::A_RED_WRITE));
    EXPECT_EQ(isEnabled(GL_DEPTH_TEST)[0], bit(JtRenderState::A_DEPTH_TEST));
    EXPECT_EQ(ints({GL_DEPTH_WRITEMASK})[0], bit(JtRenderState::A_DEPTH_WRITE));
    EXPECT_EQ(isEnabled(GL_COLOR_MATERIAL)[0], (state.byteB & JtRenderState::B_COLOR_MATERIAL));
    EXPECT_EQ(ints({GL_LIGHT_MODEL_COLOR_CONTROL})[0], GL_SINGLE_COLOR);
    EXPECT_EQ(isEnabled(GL_STENCIL_TEST)[0], state.stencilTest);
    EXPECT_EQ(isEnabled(GL_SCISSOR_TEST)[0], state.scissorTest);
    EXPECT_EQ(isEnabled(GL_POLYGON_OFFSET_FILL)[0], state.polygonOffsetFill);
    EXPECT_EQ(isEnabled(GL_ALPHA_TEST)[0], state.alphaTest);
    EXPECT_EQ(isEnabled(GL_CULL_FACE)[0], state.cullFace);
    EXPECT_EQ(isEnabled(GL_BLEND)[0], state.blendEnable.test(0));
    EXPECT_EQ(isEnabled(GL_FOG)[0], state.fogEnabled);

    // Turns a cached toolkit function into the GL value the reader should give. Toolkit numbers
    // start at 1, so 3 reads index 2, GL_LESS. The argument must lie between 1 and 8, because the
    // index is not checked.
    const auto comparison = [](std::int32_t toolkit) {
        constexpr GLenum functions[] = {GL_NEVER, GL_ALWAYS, GL_LESS,    GL_LEQUAL,
                                        GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_NOTEQUAL};
        return std::vector<double>{static_cast<double>(functions[toolkit - 1])};
    };
    EXPECT_EQ(ints({GL_DEPTH_FUNC}), comparison(state.depthFunc));
    EXPECT_EQ(ints({GL_STENCIL_FUNC}), comparison(state.stencilFunc));
    EXPECT_EQ(ints({GL_ALPHA_TEST_FUNC}), comparison(state.alphaFunc));
    // GL starts both stencil masks with all bits set, and a signed read may return that as -1 or
    // as the largest int. The low 8 bits are the same either way, so only those are compared.
    GLint mask = 0;
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &mask);
    EXPECT_EQ(static_cast<std::uint32_t>(mask) & 0xFF, state.stencilFuncMask & 0xFF);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &mask);
    EXPECT_EQ(static_cast<std::uint32_t>(mask) & 0xFF, state.stencilWriteMask & 0xFF);
    EXPECT_EQ(ints({GL_STENCIL_REF, GL_STENCIL_CLEAR_VALUE}),
              (std::vector<double>{static_cast<double>(state.stencilRef),
                                   static_cast<double>(state.stencilClear)}));
    EXPECT_EQ(reals(GL_ALPHA_TEST_REF, 1)[0], state.alphaRef);
    std::vector<double> factors;
    // The cache holds toolkit factors, so they pass through the same conversion as the setter's
    // values. Their order must be colour source, colour destination, alpha source, alpha
    // destination to match the query below.
    for (std::int32_t factor : state.blendFactors)
        factors.push_back(DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc{factor}));
    EXPECT_EQ(ints({GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA}),
              factors);
    EXPECT_EQ(reals(GL_BLEND_COLOR, 4),
              (std::vector<double>(state.blendColor.begin(), state.blendColor.end())));
    EXPECT_EQ(reals(GL_POLYGON_MODE, 2), (std::vector<double>{GL_FILL, GL_FILL}));
    // Mode 1 stands for GL_FILL, so together with the line above this ties the cached modes to
    // GL's default.
    EXPECT_EQ(state.frontPgonMode, 1);
    EXPECT_EQ(state.backPgonMode, 1);
    EXPECT_EQ(ints({GL_LINE_STIPPLE_PATTERN})[0], state.lineStipple);
    EXPECT_EQ(reals(GL_LINE_WIDTH, 1)[0], state.lineWidth);
    // Adding the three switches gives 0 only if all of them are off, which matches 0x1000 with
    // none of its low bits set.
    EXPECT_EQ(isEnabled(GL_POINT_SMOOTH)[0] + isEnabled(GL_LINE_SMOOTH)[0] +
                  isEnabled(GL_POLYGON_SMOOTH)[0],
              0.0);
    EXPECT_EQ(state.smoothing, 0x1000u);
    // Shade model 2 means smooth and any other value is taken as flat. GL starts smooth, so the
    // cache has to start at 2.
    EXPECT_EQ(ints({GL_SHADE_MODEL})[0], state.shadeModel == 2 ? GL_SMOOTH : GL_FLAT);
}

} // namespace
