/*
 * Provokes real GL errors and checks that assertGAPIError raises each as an exception with its own
 * text and code 40, leaving no error behind. It also covers the error that is read but not raised,
 * and clearing without raising.
 */
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using GlErrors = GlRenderContextTest;

void overflowAttributeStack() {
    GLint depth = 0;
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &depth);
    // The loop runs once more than the maximum depth, so starting from an empty stack only the
    // last push fails, with a stack overflow.
    for (GLint push = 0; push <= depth; ++push)
        glPushAttrib(GL_CURRENT_BIT);
    // Only the push past the depth failed: the others are taken back after the check.
}

void popAttributeStackEmpty() {
    glPopAttrib();
}

} // namespace

TEST_F(GlErrors, EachErrorOfTheCallerIsRaisedWithItsTextAndCleared) {
    const struct {
        const char* message;
        std::function<void()> provoke;
        std::function<void()> undo;
    } cases[] = {
        {"Invalid Enum", [] { glEnable(0xFFFF); }, [] {}},
        {"Invalid Value", [] { glLineWidth(-1.0f); }, [] {}},
        {"Invalid Operation", [] { glEnd(); }, [] {}},
        {"Stack Overflow", overflowAttributeStack,
         [] {
             // The current depth counts only the pushes that succeeded; one pop more would cause
             // an underflow.
             GLint depth = 0;
             glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
             for (GLint pop = 0; pop < depth; ++pop)
                 glPopAttrib();
         }},
        {"Stack Underflow", popAttributeStackEmpty, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        c.provoke();
        try {
            rc().assertGAPIError();
            ADD_FAILURE() << "no error raised";
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.function(),
                      "void __cdecl DaRIRRenderContext::assertGAPIError(void) const");
            EXPECT_EQ(error.condition(), c.message);
            EXPECT_EQ(error.code(), 40);
        }
        // Checked before and after the undo step: first that raising consumed the error, then that
        // undoing caused no new one.
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        c.undo();
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

TEST_F(GlErrors, NoErrorAndAnIncompleteFramebufferPassQuietly) {
    EXPECT_NO_THROW(rc().assertGAPIError());

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClear(GL_COLOR_BUFFER_BIT); // no attachment: GL_INVALID_FRAMEBUFFER_OPERATION
    // Unbinding and deleting the framebuffer does not reset GL's error flag, so the error is still
    // pending at the check.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_NO_THROW(rc().assertGAPIError());
    // The error was read all the same.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GlErrors, ClearingDropsThePendingError) {
    glEnable(0xFFFF);
    rc().clearGAPIError();
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_NO_THROW(rc().assertGAPIError());
}
