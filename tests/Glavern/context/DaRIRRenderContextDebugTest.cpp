/*
 * Tests how GL's debug messages are fetched, turned into text and written to the log, and how a
 * pending GL error is reported. The fixture runs a render context on a GL context made for
 * debugging, so real errors can be provoked and followed to the message list or the log. Where
 * exact counts matter, a fake log function replaces the context's GL entry point and hands out
 * numbered messages. The tests of the text functions and of the callback's format call static
 * functions and need no GL context.
 */
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/platform/jt/ScopedLogStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using DebugMessage = DaRIRRenderContext::OGLDbgMsg;

// A render context on a GL context made for debugging, which logs what GL reports.
class DebugOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // GL need not report any messages on a context that was not created for debugging, so the
        // flag is requested explicitly.
        GlContextRequest request;
        request.debug = true;
        gl_.emplace(64, 64, HeadlessGlContext::defaultBuffers(), request);
        DaRIR::DaRIRLib::init();
        rc_ = makeJtRef<GlRenderContext>(*gl_);
    }
    // The render context was built on the GL context, so it is released first and the GL context
    // destroyed last, the reverse of the set-up.
    void TearDown() override {
        rc_ = nullptr;
        DaRIR::DaRIRLib::fini();
        gl_.reset();
    }

    GlRenderContext& rc() { return *rc_; }
    // No capability has this number, so GL records GL_INVALID_ENUM and changes nothing else.
    static void provokeInvalidEnum() { glEnable(0xFFFF); }
    // Other message types are dropped, since a driver may add notices of its own. Fetching also
    // removes the messages from GL's log, so a call whose result is ignored serves to empty it.
    std::vector<DebugMessage> errorsLogged() {
        std::vector<DebugMessage> messages;
        rc().getDebugMessages(messages);
        std::erase_if(messages,
                      [](const DebugMessage& m) { return m.uType != GL_DEBUG_TYPE_ERROR; });
        return messages;
    }

private:
    std::optional<HeadlessGlContext> gl_;
    JtRef<GlRenderContext> rc_;
};

// A debug log that a test fills, for the context to fetch from in place of GL's.
struct FakeDebugLog {
    GLuint waiting = 0;
    // The numbering continues from one fetch to the next, which lets a test tell the second batch
    // from the first.
    GLuint nextId = 0;
    int fetches = 0;
};
FakeDebugLog fakeDebugLog;

// Keeps to the contract of glGetDebugMessageLogARB: the texts are packed one after another into
// the buffer, each length includes the terminating null, and the result is the number of messages
// taken.
GLuint APIENTRY fetchFakeDebugLog(GLuint count, GLsizei bufSize, GLenum* sources, GLenum* types,
                                  GLuint* ids, GLenum* severities, GLsizei* lengths,
                                  GLchar* messageLog) {
    ++fakeDebugLog.fetches;
    GLuint taken = 0;
    GLsizei used = 0;
    while (taken < count && fakeDebugLog.waiting > 0) {
        const std::string text = "message " + std::to_string(fakeDebugLog.nextId);
        const auto length = static_cast<GLsizei>(text.size() + 1);
        // A message that does not fit whole stays in the log and ends the fetch. The texts of
        // messages 0 to 127 need 100 + 990 + 336 = 1426 bytes.
        if (used + length > bufSize)
            break;
        std::memcpy(messageLog + used, text.c_str(), text.size() + 1);
        sources[taken] = GL_DEBUG_SOURCE_APPLICATION;
        types[taken] = GL_DEBUG_TYPE_OTHER;
        ids[taken] = fakeDebugLog.nextId++;
        severities[taken] = GL_DEBUG_SEVERITY_LOW;
        lengths[taken] = length;
        used += length;
        ++taken;
        --fakeDebugLog.waiting;
    }
    return taken;
}

void replaceDebugLog(GlRenderContext& rc, GLuint waiting) {
    fakeDebugLog = {waiting, 0, 0};
    // Only this context's function table is changed. The qualified name selects the member of one
    // particular base class of that table.
    rc.GAPIPtrs().Jt::OGLFcnPtrs_GL_ARB_Debug_Output::glGetDebugMessageLogARB = fetchFakeDebugLog;
}

} // namespace

TEST(DebugTexts, EachEnumerantHasItsTextAndAnyOtherTheRest) {
    // Each row carries the function to call, so one loop covers sources, types and severities.
    // Values without a text of their own get the last one: source 0 and the marker type read
    // Other, severity 0x1234 reads Low.
    const struct {
        const char* (*text)(std::uint32_t);
        std::uint32_t value;
        const char* expected;
    } cases[] = {
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_API, "OpenGL"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_WINDOW_SYSTEM, "Windows"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_SHADER_COMPILER,
         "Shader Compiler"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_THIRD_PARTY, "Third Party"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_APPLICATION, "Application"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, GL_DEBUG_SOURCE_OTHER, "Other"},
        {DaRIRRenderContext::s_debugMsgSrcIdToString, 0, "Other"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_ERROR, "Error"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR,
         "Deprecated behavior"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR,
         "Undefined behavior"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_PORTABILITY, "Portability"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_PERFORMANCE, "Performance"},
        {DaRIRRenderContext::s_debugMsgTypeIdToString, GL_DEBUG_TYPE_MARKER, "Other"},
        {DaRIRRenderContext::s_debugMsgSeverityIdToString, GL_DEBUG_SEVERITY_HIGH, "High"},
        {DaRIRRenderContext::s_debugMsgSeverityIdToString, GL_DEBUG_SEVERITY_MEDIUM, "Medium"},
        {DaRIRRenderContext::s_debugMsgSeverityIdToString, GL_DEBUG_SEVERITY_LOW, "Low"},
        {DaRIRRenderContext::s_debugMsgSeverityIdToString, 0x1234, "Low"},
    };
    for (const auto& entry : cases)
        EXPECT_STREQ(entry.text(entry.value), entry.expected) << std::hex << entry.value;
}

TEST_F(DebugOutput, AGLErrorReachesTheCollectedMessages) {
    ASSERT_TRUE(rc().gapiExtension(Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT));
    // Removes whatever the set-up left in the log, so that the single error expected below is the
    // one provoked here.
    errorsLogged();
    provokeInvalidEnum();
    // This clears only GL's error flag; the debug log is separate and keeps its message.
    glGetError();
    const std::vector<DebugMessage> errors = errorsLogged();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_STREQ(DaRIRRenderContext::s_debugMsgSrcIdToString(errors[0].uSource), "OpenGL");
    EXPECT_STREQ(DaRIRRenderContext::s_debugMsgTypeIdToString(errors[0].uType), "Error");
    EXPECT_EQ(errors[0].uSeverity, static_cast<std::uint32_t>(GL_DEBUG_SEVERITY_HIGH));
    EXPECT_NE(errors[0].sMessage.toUtf8().find("GL_INVALID_ENUM"), std::string::npos)
        << errors[0].sMessage.toUtf8();
    // Fetched messages leave GL's log.
    EXPECT_TRUE(errorsLogged().empty());
}

TEST_F(DebugOutput, AFetchTakesAtMost128MessagesAndLeavesTheRestForTheNext) {
    replaceDebugLog(rc(), 200);
    std::vector<DebugMessage> messages;
    rc().getDebugMessages(messages);
    ASSERT_EQ(messages.size(), 128u);
    EXPECT_EQ(messages[0].uID, 0u);
    EXPECT_EQ(messages[127].uID, 127u);
    EXPECT_EQ(messages[127].sMessage.toUtf8(), "message 127");
    EXPECT_EQ(messages[127].uSource, static_cast<std::uint32_t>(GL_DEBUG_SOURCE_APPLICATION));
    EXPECT_EQ(messages[127].uType, static_cast<std::uint32_t>(GL_DEBUG_TYPE_OTHER));
    EXPECT_EQ(messages[127].uSeverity, static_cast<std::uint32_t>(GL_DEBUG_SEVERITY_LOW));
    // The vector still holds the first 128 messages. A size of 200 - 128 = 72 shows that the list
    // is replaced and not appended to, and two fetches in total mean one GL call each time.
    rc().getDebugMessages(messages);
    ASSERT_EQ(messages.size(), 72u);
    EXPECT_EQ(messages[0].uID, 128u);
    EXPECT_EQ(messages[71].sMessage.toUtf8(), "message 199");
    EXPECT_EQ(fakeDebugLog.fetches, 2);
}

TEST_F(DebugOutput, WithoutTheExtensionTheListIsEmptyAndGLIsNotAsked) {
    replaceDebugLog(rc(), 3);
    rc().setGAPIExtension(Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT, false);
    // The two entries must disappear although nothing is fetched. Three messages are waiting
    // behind a working function, so only the extension flag can be what prevents the call.
    std::vector<DebugMessage> messages(2);
    rc().getDebugMessages(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fakeDebugLog.fetches, 0);
}

TEST_F(DebugOutput, TheCallbackReportsAMessageGLDeliversToTheLog) {
    const ScopedLogStream log;
    // With synchronous output GL calls back within the call that caused the message. Otherwise the
    // message could arrive after the log text has been read.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    rc().GAPIPtrs().Jt::OGLFcnPtrs_GL_ARB_Debug_Output::glDebugMessageCallbackARB(
        DaRIRRenderContext::s_GLDebugCallback, &rc());
    provokeInvalidEnum();
    // The callback is removed before the log is read, so that no later message reaches it with the
    // pointer to this context.
    rc().GAPIPtrs().Jt::OGLFcnPtrs_GL_ARB_Debug_Output::glDebugMessageCallbackARB(nullptr, nullptr);
    glGetError();
    const std::string text = log.text();
    // The message id and the wording around the error name are the driver's own, so only the parts
    // that do not depend on it are compared.
    EXPECT_EQ(text.rfind("OpenGL (code 40): OpenGL Error: ", 0), 0u) << text;
    EXPECT_NE(text.find(" (High) - "), std::string::npos) << text;
    EXPECT_NE(text.find("GL_INVALID_ENUM"), std::string::npos) << text;
}

TEST(DebugCallback, FormatsSourceTypeIdSeverityAndMessageUnlessMuted) {
    const ScopedLogStream log;
    // The callback is muted by a null user pointer. Here an int serves in place of the render
    // context, since only the presence of the pointer matters.
    const int user = 0;
    DaRIRRenderContext::s_GLDebugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 7,
                                          GL_DEBUG_SEVERITY_HIGH, 3, "bad", nullptr);
    EXPECT_EQ(log.text(), "");
    DaRIRRenderContext::s_GLDebugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 7,
                                          GL_DEBUG_SEVERITY_HIGH, 3, "bad", &user);
    EXPECT_EQ(log.text(), "OpenGL (code 40): OpenGL Error: 7 (High) - bad\n");
}

TEST(DebugCallback, AMessageLongerThanItsTextIsCut) {
    const ScopedLogStream log;
    const int user = 0;
    const std::string longMessage(3000, 'x');
    DaRIRRenderContext::s_GLDebugCallback(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 1,
                                          GL_DEBUG_SEVERITY_LOW, 3000, longMessage.c_str(), &user);
    const std::string prefix = "OpenGL (code 40): ";
    const std::string start = "Application Other: 1 (Low) - ";
    // The limit of 2047 characters covers the formatted text without the log's prefix and newline.
    // The start takes 29 of them, so 2018 of the 3000 letters remain.
    const std::string expected = prefix + start + std::string(2047 - start.size(), 'x') + "\n";
    EXPECT_EQ(log.text(), expected);
}

TEST_F(DebugOutput, APendingErrorIsWrittenWithItsLabelAndGLUsText) {
    const ScopedLogStream log;
    rc().outputGlError("drawing");
    EXPECT_EQ(log.text(), "");
    provokeInvalidEnum();
    rc().outputGlError("drawing");
    // 1280 is GL_INVALID_ENUM in decimal. Reporting reads the error, so GL has none left
    // afterwards.
    EXPECT_EQ(log.text(), "drawing had error: #(1280) invalid enumerant\r\n");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
