// GL's error flag: dropped before work that must not inherit an earlier error, and checked after
// calls whose failure GL reports only there.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>
#include <array>

namespace {

struct GLErrorText {
    GLenum error;
    const char* message;
};

// The errors that mean the caller asked for something wrong; others (GL_NO_ERROR, an
// incomplete framebuffer) pass.
constexpr std::array<GLErrorText, 7> glErrorTexts{{
    {GL_INVALID_ENUM, "Invalid Enum"},
    {GL_INVALID_VALUE, "Invalid Value"},
    {GL_INVALID_OPERATION, "Invalid Operation"},
    {GL_STACK_OVERFLOW, "Stack Overflow"},
    {GL_STACK_UNDERFLOW, "Stack Underflow"},
    {GL_OUT_OF_MEMORY, "Out of Memory"},
    {GL_TABLE_TOO_LARGE, "Table Too Large"},
}};

constexpr std::int32_t glErrorCode = 40;

} // namespace

void DaRIRRenderContext::clearGAPIError() const {
    glGetError();
}

void DaRIRRenderContext::assertGAPIError() const {
    const GLenum error = glGetError();
    const auto known =
        std::find_if(glErrorTexts.begin(), glErrorTexts.end(),
                     [error](const GLErrorText& text) { return text.error == error; });
    if (known != glErrorTexts.end())
        throw Jt::makeStdException("void __cdecl DaRIRRenderContext::assertGAPIError(void) const",
                                   known->message, glErrorCode);
}
