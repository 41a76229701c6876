#include "KorvantCore/script/CompileMessages.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>

namespace {

constexpr std::uint32_t errorInLine = 8591;
constexpr std::uint32_t warningInLine = 8607;
constexpr std::uint32_t syntaxError = 8908;
constexpr std::uint32_t syntaxErrorNear = 8909;
constexpr std::uint32_t closeWindowQuestion = 8426;
constexpr std::uint32_t noLongerSupported = 9319;

void recordWarning(const char* message) {
    CompilerState& state = CompilerState::instance();
    state.warningFlag = true;
    bool record =
        state.firstErrorLine == 0 || (state.recordedIsWarning && state.firstErrorLine > state.line);
    if (!record)
        return;
    state.firstErrorLine = state.line;
    state.recordedIsWarning = true;
    if (!state.quiet)
        state.lastErrorText = ResMessage::loadUtf8With2(warningInLine, MsgArg::fromInt(state.line),
                                                        MsgArg::fromString(message))
                                  .formatUtf8();
}

} // namespace

void reportCompileError(const char* text) {
    CompilerState& state = CompilerState::instance();
    if (state.firstErrorLine != 0 && !state.recordedIsWarning)
        return;
    state.firstErrorLine = state.line;
    state.recordedIsWarning = false;
    if (state.quiet) {
        state.quietErrorText = text;
        return;
    }
    state.lastErrorText = text;
    if (state.askToClose && ResMessage::loadUtf8With1(closeWindowQuestion, MsgArg::fromString(text))
                                    .showBoxUtf8(buttonsOkCancel, iconWarning) == answerCancel)
        state.askToClose = false;
}

void reportCompileWarning(std::uint32_t message) {
    recordWarning(ResMessage::loadUtf8(message).formatUtf8());
}

void reportCompileWarningText(const char* text) {
    recordWarning(text);
}

void reportDeprecatedFunction(const char* name) {
    recordWarning(
        ResMessage::loadUtf8With1(noLongerSupported, MsgArg::fromString(name)).formatUtf8());
}

void reportSyntaxError(const char* message, const char* tokenText) {
    if (std::strcmp(message, "syntax error") != 0) {
        reportCompileError(message);
        return;
    }
    CompilerState& state = CompilerState::instance();
    reportCompileError(ResMessage::loadUtf8With2(syntaxErrorNear, MsgArg::fromInt(state.line),
                                                 MsgArg::fromString(tokenText ? tokenText : ""))
                           .formatUtf8());
}

void reportErrorText(const char* text) {
    CompilerState& state = CompilerState::instance();
    reportCompileError(ResMessage::loadUtf8With2(errorInLine, MsgArg::fromInt(state.line),
                                                 MsgArg::fromString(text))
                           .formatUtf8());
}

void reportErrorNo(std::uint32_t message) {
    reportErrorText(ResMessage::loadUtf8(message).formatUtf8());
}

void reportNamedError(std::uint32_t message, const char* name) {
    reportCompileError(ResMessage::loadUtf8With1(message, MsgArg::fromString(name)).formatUtf8());
}

void reportArgumentCountError(std::uint32_t message, const char* name, std::int32_t passed,
                              std::int32_t expected) {
    reportCompileError(ResMessage::loadUtf8With3(message, MsgArg::fromString(name),
                                                 MsgArg::fromInt(passed), MsgArg::fromInt(expected))
                           .formatUtf8());
}

void reportDefaultArgumentError(std::uint32_t message, const char* text) {
    ResMessage built = ResMessage::loadUtf8(message);
    if (text)
        built = built.addString(text);
    reportCompileError(built.formatUtf8());
    // The defaults recorded so far are dropped with their texts.
    if (TypeSpecTable* parameters = CompilerState::instance().parameters) {
        for (std::uint32_t i = 0; i < parameters->count(); ++i) {
            TypeSpec& parameter = (*parameters)[i];
            if (parameter.defaultMark < 0)
                BaseDLL::FastFree(parameter.payload.text);
            if (parameter.defaultMark != 0)
                parameter.payload = {};
            parameter.defaultMark = 0;
        }
    }
}

const char* lastCompileErrorText() {
    return CompilerState::instance().lastErrorText.c_str();
}

std::string compileFailureText() {
    const CompilerState& state = CompilerState::instance();
    if (state.firstErrorLine != 0 && !state.recordedIsWarning)
        return state.lastErrorText;
    return ResMessage::loadUtf8With2(
               errorInLine, MsgArg::fromInt(1),
               MsgArg::fromString(ResMessage::loadUtf8(syntaxError).formatUtf8()))
        .formatUtf8();
}
