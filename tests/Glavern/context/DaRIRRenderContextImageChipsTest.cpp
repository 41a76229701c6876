/*
 * Draws small textured quads, the image chips, with _renderImageChip and reads pixels back from a
 * frame of 64 x 64. The fixture makes one shader handle, defines its program in a context and
 * clears the frame to black, so a pixel outside the chip stays black. Besides the picture, the
 * tests check the GL state a chip leaves behind and the sampler that a context group keeps when
 * the vendor flag is set.
 */
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/Glavern/context/RgbaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using ChipRgba = std::array<int, 4>;
constexpr JtTexType chip2D{2};

// A program that puts the quad where its positions say and shows the texture of unit 0.
constexpr const char* chipVertexText = "#version 150 compatibility\n"
                                       "in vec4 i_vMCSVtxCoords;\n"
                                       "in vec4 i_vMultiTexCoord0;\n"
                                       "out vec2 f_vTexCoord0;\n"
                                       "void main()\n"
                                       "{\n"
                                       "    gl_Position = i_vMCSVtxCoords;\n"
                                       "    f_vTexCoord0 = i_vMultiTexCoord0.xy;\n"
                                       "}\n";
constexpr const char* chipFragmentText = "#version 150 compatibility\n"
                                         "in vec2 f_vTexCoord0;\n"
                                         "uniform sampler2D sTex0;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    gl_FragColor = texture(sTex0, f_vTexCoord0);\n"
                                         "}\n";

// Reads from whichever GL context is current, with y counted from the bottom.
ChipRgba chipPixel(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The tolerance leaves room for filtering. Pixel 40 has its centre at 40.5, which is 1/32 of a
// texel past the red texel's centre on both axes; linear filtering would give a red of about 240,
// that is 15 below 255.
void expectChipNear(const ChipRgba& actual, const ChipRgba& expected) {
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(actual[c] - expected[c]), 24) << "component " << c;
}

class ImageChips : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        // The handle comes from the process-wide manager and not from a context, so a second
        // context can define its own program under the same one. It must exist before prepare uses
        // it.
        shader_ = Jt::GAPIObjMgr::instance().createLQZShaderObjHdl();
        prepare(rc());
    }
    // The chip's program in the context's GL context, whose frame is cleared to black.
    void prepare(GlRenderContext& context) {
        // The context given must be the current one, as the clear below goes to whatever GL
        // context is current.
        context.defineShader(shader_, Jt::VtxShader, chipVertexText);
        context.defineShader(shader_, Jt::FragShader, chipFragmentText);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        // The handle is given back before the base class tears down what SetUp of the base had
        // built.
        Jt::GAPIObjMgr::instance().unrefLQZShaderObjHdl(shader_);
        GlRenderContextTest::TearDown();
    }
    // Texture 1: red and green below, blue and white above.
    void defineTexture() { defineTexture(rc()); }
    // Static and given its context, so that each of two contexts can have its own texture 1.
    static void defineTexture(GlRenderContext& context) {
        const std::array<std::uint8_t, 16> texels{255, 0, 0,   255, 0,   255, 0,   255,
                                                  0,   0, 255, 255, 255, 255, 255, 255};
        context.setTexImage(0, 1, chip2D, rgbaImage(2, 2, texels.data()), JtTexIntCompression{0}, 0,
                            0);
    }
    std::uint32_t shader_ = 0;
};

} // namespace

TEST_F(ImageChips, TheChipShowsTheTextureOverItsPartOfTheViewport) {
    defineTexture();
    // Both switches are set to the opposite of what is expected afterwards, so the checks below
    // show that the chip sets them itself.
    rc().setBlendEnable(true);
    rc().setDepthEnable(false);
    // Position and size are fractions of the viewport: a half of 64 puts the chip on pixels 32 to
    // 63 of each axis.
    rc()._renderImageChip(1, shader_, chip2D, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The texels' centres fall on pixels 40 and 56 of each side.
    expectChipNear(chipPixel(40, 40), {255, 0, 0, 255});
    expectChipNear(chipPixel(56, 40), {0, 255, 0, 255});
    expectChipNear(chipPixel(40, 56), {0, 0, 255, 255});
    expectChipNear(chipPixel(56, 56), {255, 255, 255, 255});
    // 31 is the last column or row before the chip, so an edge one pixel too far out is caught on
    // either axis.
    for (const auto& [x, y] : {std::array<int, 2>{31, 40}, {40, 31}, {10, 10}, {10, 56}})
        EXPECT_EQ(chipPixel(x, y), (ChipRgba{0, 0, 0, 255})) << x << ", " << y;
    // Depth test on, blending off, no program and no texturing afterwards.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Starts at -1, so a query that wrote nothing could not pass for program 0.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_FALSE(rc().ndcProjection());
}

// Handle 0 and a handle nothing was defined for are both skipped quietly. The chip would cover the
// whole viewport, so the centre pixel would give it away.
TEST_F(ImageChips, AHandleWithoutATextureDrawsNothing) {
    for (std::uint32_t handle : {0u, 7u}) {
        rc()._renderImageChip(handle, shader_, chip2D, 0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_EQ(chipPixel(32, 32), (ChipRgba{0, 0, 0, 255})) << handle;
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0);
    }
}

TEST_F(ImageChips, OnNvidiaEachGroupSamplesThroughASamplerOfItsOwn) {
    // Two GL contexts that share no objects, as two windows of the process may be.
    HeadlessGlContext otherGl;
    // Declared after otherGl and released before it, since the render context needs its GL context
    // for as long as it lives.
    auto other = makeJtRef<GlRenderContext>(otherGl);
    prepare(*other);
    rc().activateContext();
    for (GlRenderContext* context : {&rc(), other.get()}) {
        SCOPED_TRACE(context == &rc() ? "first context" : "second context");
        context->activateContext();
        // Set by hand, so the path with the sampler runs on any driver.
        context->GAPIPtrs()._uVendorFlags |= Jt::OGLFcnPtrs::VENDOR_NVIDIA;
        defineTexture(*context);
        // Two chips: the sampler is made once.
        context->_renderImageChip(1, shader_, chip2D, 0.5f, 0.5f, 0.5f, 0.5f);
        const std::uint32_t sampler = context->group()._uChipSampler;
        context->_renderImageChip(1, shader_, chip2D, 0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The name has to be non-zero and the same after the second chip. The two contexts may
        // well get equal numbers, so it is glIsSampler, asked in each context, that shows the
        // object exists there.
        ASSERT_NE(sampler, 0u);
        EXPECT_EQ(context->group()._uChipSampler, sampler);
        EXPECT_TRUE(glIsSampler(sampler));
        expectChipNear(chipPixel(40, 40), {255, 0, 0, 255});
        expectChipNear(chipPixel(56, 56), {255, 255, 255, 255});
        GLint bound = -1;
        // A sampler left bound would override the filter and wrap settings of whatever texture is
        // later used on the unit.
        glGetIntegerv(GL_SAMPLER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    }
    // The second context goes while its GL context still exists, and the first is made current
    // again for the teardown.
    other = nullptr;
    rc().activateContext();
}

TEST_F(ImageChips, TheSamplerGoesWithTheGroupsOtherObjects) {
    rc().GAPIPtrs()._uVendorFlags |= Jt::OGLFcnPtrs::VENDOR_NVIDIA;
    defineTexture();
    rc()._renderImageChip(1, shader_, chip2D, 0.0f, 0.0f, 1.0f, 1.0f);
    const std::uint32_t sampler = rc().group()._uChipSampler;
    ASSERT_TRUE(glIsSampler(sampler));
    // When the unbind gives up the last hold, the group drops its GL objects. The sampler must be
    // among them, and its field must return to 0 so that a later chip makes a new one.
    rc().bind();
    rc().unbind();
    EXPECT_EQ(rc().group()._uChipSampler, 0u);
    EXPECT_FALSE(glIsSampler(sampler));
}
