/*
 * Checks how a render context sets up fonts and draws text, by rendering into a frame of 64 by 48
 * pixels and reading it back. The fixture binds and clears a new context for each test. litBox
 * reduces the frame to the bounds of its lit pixels and listBase tells which display lists are in
 * use, so the tests compare positions and sizes rather than whole images.
 */
#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtRenderEnums.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <array>
#include <vector>

namespace {

class ContextFont : public ::testing::Test {
protected:
    void SetUp() override {
        DuVarOviLib::init();
        context_ = JtRef<JtOSOGLRenderContext>(
            new JtOSOGLRenderContext(5, JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 0));
        ASSERT_TRUE(context_->bind(64, 48));
        context_->setViewport({0, 0, 64, 48});
        context_->setLightingEnable(false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }
    // The error state outlives a test, so a kept error is taken out here; the context is released
    // before fini ends what init began.
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        JtErrorState::takeLastError();
        context_ = nullptr;
        DuVarOviLib::fini();
    }
    JtOSOGLRenderContext& context() { return *context_; }

    // The lit pixels of the frame, as a box: left, bottom, right, top (exclusive); all -1 when
    // none is lit.
    static std::array<int, 4> litBox() {
        std::vector<unsigned char> pixels(64 * 48 * 4);
        // OpenGL delivers the bottom row first, so y grows upwards and box[1] is the lower edge.
        glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Starts inside out, so that the first lit pixel sets all four edges; a right edge still
        // at -1 means that none was lit. The red byte alone decides, which is enough for white
        // text on black.
        std::array<int, 4> box{64, 48, -1, -1};
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixels[(y * 64 + x) * 4] != 0) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                           std::max(box[3], y + 1)};
                }
        return box[2] < 0 ? std::array<int, 4>{-1, -1, -1, -1} : box;
    }
    static GLint listBase() {
        GLint base = 0;
        glGetIntegerv(GL_LIST_BASE, &base);
        return base;
    }

private:
    JtRef<JtOSOGLRenderContext> context_;
};

} // namespace

TEST_F(ContextFont, TheDefaultFontDrawsTextInItsBoxOnTheBaseline) {
    // No font yet: drawing asks for the default one.
    EXPECT_TRUE(context().drawText(JtFixedVec<int, 2>{10, 20}, "HH"));
    EXPECT_NE(listBase(), 0);
    const auto box = litBox();
    // Two capitals of a 16-pixel font standing on row 20 from column 10 on.
    EXPECT_GE(box[0], 10);
    // Leaves up to 3 pixels for the blank space at the left of the glyph.
    EXPECT_LE(box[0], 13);
    EXPECT_EQ(box[1], 20);
    EXPECT_GT(box[2], 20);
    EXPECT_LE(box[2], 10 + 2 * 16);
    EXPECT_GT(box[3], 28);
    EXPECT_LE(box[3], 20 + 16);
}

TEST_F(ContextFont, TheListsAreAllocatedOnceAndRebuiltForANewFont) {
    ASSERT_TRUE(context().setFont(JtString("DejaVu Sans Mono"), 12, false, false));
    EXPECT_TRUE(context().drawText(JtFixedVec<int, 2>{2, 2}, "H"));
    const GLint base = listBase();
    const auto small = litBox();
    ASSERT_TRUE(context().setFont(JtString(), 30, true, false));
    // Without this the small text would still be lit and count in the second box.
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(context().drawText(JtFixedVec<int, 2>{2, 2}, "H"));
    // An unchanged base shows that the second font went into the lists allocated for the first.
    EXPECT_EQ(listBase(), base);
    const auto large = litBox();
    EXPECT_GT(large[3] - large[1], small[3] - small[1] + 10);
}

TEST_F(ContextFont, SizesOutsideOneTo1024AndANonCurrentContextAreRefused) {
    JtErrorState::setKeepErrors(true);
    // The nearest sizes on either side of the allowed range; its ends, 1 and 1024, are accepted
    // below.
    for (std::uint32_t size : {0u, 1025u}) {
        EXPECT_FALSE(context().setFont(JtString(), size, false, false));
        const auto error = JtErrorState::takeLastError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->condition(), "iFontSize > 0 && iFontSize <= 1024");
        EXPECT_EQ(error->code(), 1);
    }
    EXPECT_TRUE(context().setFont(JtString(), 1, false, false));
    EXPECT_TRUE(context().setFont(JtString(), 1024, false, false));
    // Size 16 is valid, so the refusal that follows can only come from the missing current
    // context.
    context().deactivateContext();
    EXPECT_FALSE(context().setFont(JtString(), 16, false, false));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->condition(), "hDC != 0");
}

TEST_F(ContextFont, EveryCharacterCompilesIntoItsListWithoutAGLError) {
    // Empties the errors left by earlier calls, so that one found below belongs to the font or the
    // text.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Characters without pixels (the control characters, a space, 127) are lists too.
    ASSERT_TRUE(context().setFont(JtString(), 16, false, false));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(context().drawText(JtFixedVec<int, 2>{2, 2}, JtString("\x7f H")));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
