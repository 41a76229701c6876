// GL debug output and error reporting.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtLogStreamMgr.h"
#include "platform/jt/JtStdException.h"

#include <GL/glu.h>
#include <array>
#include <cstdio>
#include <utility>
#include <ostream>

namespace {

// What one fetch of GL's debug log takes at most.
constexpr GLuint debugLogCount = 128;
// GL stops before a message whose text no longer fits in this buffer and leaves it in its log, so
// long messages can end a fetch before 128 are read. With 128 messages the room is 512 bytes each
// on average.
constexpr GLsizei debugLogTextBytes = 65536;
// The formatted text of one delivered message; a longer message is cut.
constexpr std::size_t debugCallbackTextBytes = 2048;

// Searches the table from the front and hands back the literal stored there, so the result lives
// as long as the program and nobody frees it.
template <std::size_t N>
const char* debugEnumText(const std::array<std::pair<GLenum, const char*>, N>& texts,
                          std::uint32_t value, const char* other) {
    for (const auto& [known, text] : texts)
        if (known == value)
            return text;
    // A value missing from the table is no error: the caller's fallback stands in, so the result
    // is not null as long as the fallback is not.
    return other;
}

constexpr std::array<std::pair<GLenum, const char*>, 5> debugSourceTexts{{
    {GL_DEBUG_SOURCE_API, "OpenGL"},
    {GL_DEBUG_SOURCE_WINDOW_SYSTEM, "Windows"},
    {GL_DEBUG_SOURCE_SHADER_COMPILER, "Shader Compiler"},
    {GL_DEBUG_SOURCE_THIRD_PARTY, "Third Party"},
    {GL_DEBUG_SOURCE_APPLICATION, "Application"},
}};

constexpr std::array<std::pair<GLenum, const char*>, 5> debugTypeTexts{{
    {GL_DEBUG_TYPE_ERROR, "Error"},
    {GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, "Deprecated behavior"},
    {GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, "Undefined behavior"},
    {GL_DEBUG_TYPE_PORTABILITY, "Portability"},
    {GL_DEBUG_TYPE_PERFORMANCE, "Performance"},
}};

// Low severity has no row: whatever is neither high nor medium reads as "Low" through the
// fallback.
constexpr std::array<std::pair<GLenum, const char*>, 2> debugSeverityTexts{{
    {GL_DEBUG_SEVERITY_HIGH, "High"},
    {GL_DEBUG_SEVERITY_MEDIUM, "Medium"},
}};

} // namespace

const char* DaRIRRenderContext::s_debugMsgSrcIdToString(std::uint32_t source) {
    return debugEnumText(debugSourceTexts, source, "Other");
}

const char* DaRIRRenderContext::s_debugMsgTypeIdToString(std::uint32_t type) {
    return debugEnumText(debugTypeTexts, type, "Other");
}

const char* DaRIRRenderContext::s_debugMsgSeverityIdToString(std::uint32_t severity) {
    return debugEnumText(debugSeverityTexts, severity, "Low");
}

// Moves up to 128 messages out of GL's log into the list. GL drops what it hands out, so a second
// call brings the following messages and not the same ones again.
void DaRIRRenderContext::getDebugMessages(std::vector<OGLDbgMsg>& messages) {
    messages.clear();
    // The list is already empty here, so a context without the extension gives the same result as
    // one with an empty log.
    if (!gapiExtension(Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT))
        return;
    std::array<GLenum, debugLogCount> sources{};
    std::array<GLenum, debugLogCount> types{};
    std::array<GLuint, debugLogCount> ids{};
    std::array<GLenum, debugLogCount> severities{};
    std::array<GLsizei, debugLogCount> lengths{};
    std::vector<GLchar> text(debugLogTextBytes);
    const GLuint count = OGLFcnPtrs_GL_ARB_Debug_Output::glGetDebugMessageLogARB(
        debugLogCount, debugLogTextBytes, sources.data(), types.data(), ids.data(),
        severities.data(), lengths.data(), text.data());
    messages.resize(count);
    // The texts lie end to end in one buffer. Lengths of 6 and 4 put the first message at 0 and
    // the second at 6, and leave the position at 10.
    std::size_t position = 0;
    for (GLuint i = 0; i < count; ++i) {
        // A driver's lengths that run past its own text end the list there.
        if (position >= text.size()) {
            // Cuts off the entries that resize(count) made and the loop has not filled.
            messages.resize(i);
            break;
        }
        OGLDbgMsg& message = messages[i];
        message.uSource = sources[i];
        message.uType = types[i];
        message.uID = ids[i];
        message.uSeverity = severities[i];
        message.sMessage = JtString(text.data() + position);
        // The lengths count the terminating zero.
        position += static_cast<std::size_t>(lengths[i]);
    }
}

void GLAPIENTRY DaRIRRenderContext::s_GLDebugCallback(GLenum source, GLenum type, GLuint id,
                                                      GLenum severity, GLsizei,
                                                      const GLchar* message, const void* user) {
    if (!user)
        return;
    std::array<char, debugCallbackTextBytes> text{};
    // The result is cut to the array and stays zero-terminated: at most 2047 characters remain,
    // the prefix included.
    std::snprintf(text.data(), text.size(), "%s %s: %d (%s) - %s\n",
                  s_debugMsgSrcIdToString(source), s_debugMsgTypeIdToString(type),
                  static_cast<int>(id), s_debugMsgSeverityIdToString(severity),
                  message ? message : "");
    // GL may call from inside any GL call: the report is built, never raised.
    try {
        // The object is not used further; its construction is the whole report.
        const Jt::StdException report(Jt::StdException::Reported{}, "OpenGL", text.data(), 40);
    } catch (...) {
        // Nothing may leave the callback; a report that cannot be built is lost.
    }
}

void DaRIRRenderContext::outputGlError(const char* label) {
    // Reading the flag also clears it, so the error is consumed even when there is no log stream
    // to write it to.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return;
    std::ostream* log = Jt::LogStreamMgr::s_pOStream;
    if (!log)
        return;
    *log << (label ? label : "") << " had error: #(" << static_cast<unsigned>(error) << ") "
         << reinterpret_cast<const char*>(gluErrorString(error)) << "\r\n";
}
