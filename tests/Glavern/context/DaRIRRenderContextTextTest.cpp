/*
 * Draws text through the render context on a headless GL surface and checks single pixels,
 * fragment counts and GL state afterwards. The font comes from a subclass of the context that
 * compiles 256 identical solid squares into display lists, so the pixels a text lights follow from
 * its position by arithmetic. The fixture clears to opaque black and hands out contexts that draw
 * in white. The first text makes the context ask for its font, and later texts reuse the lists
 * until the context lets them go.
 */
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using TextRgba = std::array<unsigned char, 4>;
// The lit colour is the one context() sets and the dark one is the clear colour of SetUp(), alpha
// included, so pixels can be compared exactly.
constexpr TextRgba textLit{255, 255, 255, 255};
constexpr TextRgba textDark{0, 0, 0, 255};
// Eight lit columns and two dark ones per character: a text at x = 10 lights 10 to 17, then 20 to
// 27.
constexpr int glyphSide = 8;
constexpr int glyphAdvance = 10;

TextRgba textPixel(int x, int y) {
    TextRgba rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// A context whose window system gives it a font of solid square glyphs (8 x 8, 10 pixels
// apart, unless asked otherwise), or one that has no font to give.
class FontRenderContext : public GlRenderContext {
public:
    FontRenderContext(const HeadlessGlContext& gl, bool hasFont, int side, int advance)
        : GlRenderContext(gl), hasFont_(hasFont), side_(side), advance_(advance) {}

    bool setFont(const JtString& face, std::uint32_t size, bool bold, bool italic) override {
        ++fontRequests;
        // One flag per argument, so a failed comparison shows which argument was wrong.
        requested = {face.isEmpty(), size == 16, !bold, !italic};
        // Leaving before glGenLists keeps the list base at 0, which is what drawText reports when
        // it refuses the text.
        if (!hasFont_)
            return false;
        // The names are consecutive, so a character's list is the base plus its code.
        _hFontDlistBase = ::glGenLists(256);
        // The rows are one byte each. With an unpack alignment of 4 GL would step four bytes per
        // row and read past the array, hence the alignment of 1 during compilation and GL's
        // default of 4 afterwards.
        const std::array<GLubyte, glyphSide> rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        ::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (GLuint code = 0; code < 256; ++code) {
            ::glNewList(_hFontDlistBase + code, GL_COMPILE);
            ::glBitmap(side_, side_, 0, 0, static_cast<float>(advance_), 0, rows.data());
            ::glEndList();
        }
        ::glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return true;
    }
    std::uint32_t fontBase() const { return _hFontDlistBase; }

    int fontRequests = 0;
    // Empty face, size 16, neither bold nor italic.
    std::array<bool, 4> requested{};

private:
    bool hasFont_;
    int side_;
    int advance_;
};

// The library is started after the base fixture's set-up and ended before its tear-down, and the
// clear needs a current GL context by then.
class Text : public HeadlessGlTest {
protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        DaRIR::DaRIRLib::init();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        DaRIR::DaRIRLib::fini();
        HeadlessGlTest::TearDown();
    }
    JtRef<FontRenderContext> context(bool hasFont = true, int side = glyphSide,
                                     int advance = glyphAdvance) {
        auto rc = makeJtRef<FontRenderContext>(gl(), hasFont, side, advance);
        rc->setViewport({0, 0, 64, 64});
        // With lighting on, the raster position would take a lit colour instead of the white set
        // here.
        rc->setLightingEnable(false);
        glColor4f(1, 1, 1, 1);
        return rc;
    }
    // Fragments the glyph lists draw during the call.
    template <class Draw> GLuint fragmentsOf(Draw draw) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        draw();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        // Asking for GL_QUERY_RESULT waits until the count is ready, so no glFinish is needed.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        return samples;
    }
};

} // namespace

TEST_F(Text, TextAtAPixelLightsItsGlyphBoxesAndNothingElse) {
    auto rc = context();
    // Both switches go on here so that the checks after the call can tell restored state from
    // state left off.
    rc->setLightingEnable(true);
    rc->setDepthEnable(true);
    // The format gives "A7", two glyphs in rows 20 to 27.
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 20}, "%s%d", "A", 7));
    EXPECT_EQ(rc->fontRequests, 1);
    EXPECT_EQ(rc->requested, (std::array<bool, 4>{true, true, true, true}));
    for (const auto& [x, y] : {std::array<int, 2>{10, 20}, {17, 27}, {20, 20}, {27, 27}})
        EXPECT_EQ(textPixel(x, y), textLit) << x << ", " << y;
    // These pixels lie just outside the boxes: 9 is left of them, 18 and 19 are in the gap, 28 is
    // past the second glyph, and rows 19 and 28 are below and above.
    for (const auto& [x, y] :
         {std::array<int, 2>{9, 20}, {18, 20}, {19, 24}, {28, 20}, {10, 19}, {10, 28}, {40, 40}})
        EXPECT_EQ(textPixel(x, y), textDark) << x << ", " << y;
    // Lighting and depth test as before, the list base at the font's.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint base = 0;
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(static_cast<std::uint32_t>(base), rc->fontBase());
    // The font is asked for once.
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 40}, JtString("B")));
    EXPECT_EQ(rc->fontRequests, 1);
    EXPECT_EQ(textPixel(12, 42), textLit);
}

TEST_F(Text, TextAtAPointGoesThroughTheMatrices) {
    auto rc = context();
    // Identity matrices put the origin at the frame's centre.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(rc->drawText(0.0f, 0.0f, 0.0f, "x"));
    // On a viewport of 64 pixels, 0 maps to (0 + 1) * 32 = 32, so the glyph covers 32 to 39 both
    // ways.
    EXPECT_EQ(textPixel(32, 32), textLit);
    EXPECT_EQ(textPixel(39, 39), textLit);
    EXPECT_EQ(textPixel(31, 31), textDark);
    // Here (-0.5 + 1) * 32 = 16 is the glyph's lower left corner.
    EXPECT_TRUE(rc->drawText(JtFixedVec<float, 3>{-0.5f, -0.5f, 0.0f}, JtString("y")));
    EXPECT_EQ(textPixel(16, 16), textLit);
    EXPECT_EQ(textPixel(15, 15), textDark);
}

TEST_F(Text, AnEmptyTextDrawsNothingAndSucceeds) {
    auto rc = context();
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 20}, "%s", ""));
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 20}, JtString()));
    // Starting at -1 shows that the 0 was read from GL.
    GLint base = -1;
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(textPixel(12, 22), textDark);
}

TEST_F(Text, ALongFormattedTextDrawsItsFirst1023Characters) {
    // Glyphs of one pixel that do not advance: one fragment per glyph drawn.
    auto rc = context(true, 1, 0);
    const std::string long2000(2000, 'x');
    // All glyphs land on pixel (5, 5), so reading it back could not tell how many were drawn.
    const GLuint fragments = fragmentsOf([&] {
        EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{5, 5}, "%s", long2000.c_str()));
    });
    EXPECT_EQ(fragments, 1023u);
}

TEST_F(Text, ATextKeepsItsPercentSigns) {
    auto rc = context();
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{0, 10}, JtString("10%")));
    // Three glyphs: the percent sign is the third.
    EXPECT_EQ(textPixel(22, 12), textLit);
    // A fourth glyph would cover 30 to 37.
    EXPECT_EQ(textPixel(32, 12), textDark);
}

TEST_F(Text, WithoutAFontTheTextIsRefused) {
    auto rc = context(false);
    {
        // Inside this scope a refusal returns false and leaves an error to take; after it the same
        // refusal throws.
        KeptErrors kept;
        EXPECT_FALSE(rc->drawText(JtFixedVec<int, 2>{10, 20}, "x"));
        const auto error = JtErrorState::takeLastError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->condition(), "_hFontDlistBase != 0");
        EXPECT_EQ(error->code(), 5);
        EXPECT_FALSE(rc->drawText(JtFixedVec<int, 2>{10, 20}, JtString("x")));
        EXPECT_TRUE(JtErrorState::takeLastError());
    }
    EXPECT_THROW(rc->drawText(JtFixedVec<float, 3>{0, 0, 0}, JtString("x")), Jt::StdException);
    EXPECT_EQ(textPixel(12, 22), textDark);
}

TEST_F(Text, PixelTextNeedsNoViewportOfTheWindowSystem) {
    // Configured at its size and never given a viewport.
    auto rc = makeJtRef<FontRenderContext>(gl(), true, glyphSide, glyphAdvance);
    EXPECT_EQ(rc->viewport(), (JtRenderContext::Viewport{0, 0, 64, 64}));
    rc->setLightingEnable(false);
    // Texturing is switched on so that finding it off at the end means drawText did it.
    rc->enableTexturing(0, JtTexType{2});
    glColor4f(1, 1, 1, 1);
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 20}, "x"));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(textPixel(12, 22), textLit);
    // Glyphs are drawn untextured.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Text, AContextSizedAfterConfigurationTakesTheDrawableAsViewport) {
    auto rc = makeJtRef<GlRenderContext>(gl(), GlRenderContext::Unconfigured{});
    rc->_configureCtxImpl();
    // No size yet: GL's viewport, which covers the surface.
    EXPECT_EQ(rc->viewport(), (JtRenderContext::Viewport{0, 0, 64, 64}));
    // A viewport without extent counts as not set, so the next setSize() fills it in.
    rc->setViewport({0, 0, 0, 0});
    rc->setSize(32, 16);
    EXPECT_EQ(rc->viewport(), (JtRenderContext::Viewport{0, 0, 32, 16}));
    // A viewport set by the window system stays.
    rc->setSize(48, 48);
    EXPECT_EQ(rc->viewport(), (JtRenderContext::Viewport{0, 0, 32, 16}));
}

TEST_F(Text, TheFontsGlyphListsGoWithTheContext) {
    auto rc = context();
    EXPECT_TRUE(rc->drawText(JtFixedVec<int, 2>{10, 20}, "x"));
    // Kept in a local because unbind() sets the context's own base back to 0.
    const std::uint32_t base = rc->fontBase();
    ASSERT_NE(base, 0u);
    ASSERT_TRUE(glIsList(base + 255));
    rc->bind();
    rc->unbind();
    EXPECT_EQ(rc->fontBase(), 0u);
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
}
