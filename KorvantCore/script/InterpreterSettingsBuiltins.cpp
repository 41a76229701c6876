#include "KorvantCore/script/InterpreterSettingsBuiltins.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/SleepTimers.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

// Named: the unity batches join this file with others that use the same short names.
namespace SettingsBuiltins {

using T = TransientObject;

constexpr std::uint32_t outOfRange = 8634;
constexpr std::uint32_t negativeTime = 8620;
constexpr std::uint32_t notInFormulas = 8518;
constexpr std::uint32_t tooManySuspended = 8579;

// The codes `getRuntimeErrorCode` answers for the texts of these messages, in the order they
// are compared.
struct ErrorCode {
    std::int32_t code;
    std::uint32_t message;
};
constexpr ErrorCode errorCodes[] = {
    {50, 8578}, {1, 8195},  {2, 8347},  {3, 8090},  {4, 8081},  {51, 8572}, {52, 8579}, {30, 8333},
    {31, 8634}, {32, 8621}, {33, 8618}, {34, 8619}, {35, 8620}, {-1, 8328}, {-2, 8362}, {40, 9214},
    {41, 9208}, {42, 9207}, {43, 8294}, {20, 9169}, {21, 8048}, {22, 8049}, {70, 8908}, {71, 8858},
    {80, 8068}, {90, 8170}, {10, 8786}, {11, 8165}, {12, 8525}, {13, 8113},
};

// An integer, or a real within the 32-bit range cut to one; `fallback` otherwise.
std::int32_t integerOf(const T& value, std::int32_t fallback) {
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    if (!T::isNumberKind(value.getKind()))
        return fallback;
    const double number = std::trunc(value.numericValue());
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<std::int32_t>(number)
                                                      : fallback;
}

void callSetMaxDepthOfCalls(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    if (limit <= 0)
        return result.setErrorId(outOfRange);
    result.setInteger(Interpreter::callDepthLimit());
    Interpreter::setCallDepthLimit(limit);
}

void callGetMaxDepthOfCalls(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::callDepthLimit());
}

void callSetMaxNumberOfCallChains(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    if (limit <= Interpreter::liveChains())
        return result.setErrorId(outOfRange);
    result.setInteger(Interpreter::callChainLimit());
    Interpreter::setCallChainLimit(limit);
}

void callGetMaxNumberOfCallChains(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::callChainLimit());
}

void callSetMaxSuspendedMethods(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    if (limit <= static_cast<std::int64_t>(Interpreter::suspendedCount()))
        return result.setErrorId(outOfRange);
    result.setInteger(Interpreter::suspendedLimit());
    Interpreter::setSuspendedLimit(limit);
}

void callGetMaxSuspendedMethods(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::suspendedLimit());
}

void callGetRuntimeErrorCode(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    result.setInteger(0);
    for (const ErrorCode& entry : errorCodes)
        if (text && compareNamesNoCase(ResMessage::loadUtf8(entry.message).formatUtf8(), text) == 0)
            return result.setInteger(entry.code);
}

// A native caller waits for a synchronous chain: it cannot sleep without blocking.
bool inSynchronousChain(const CallFrame& frame) {
    return frame.chainRoot()->mode() == CallFrame::modeSynchronous;
}

void callSleep(T& result, BuiltinArguments a) {
    result.setVoid();
    if (!T::isNumberKind(a[0].getKind()))
        return result.setArgTypeError("sleep", 1, "real");
    if (a.count > 1 && a[1].getKind() != T::kindBoolean)
        return result.setArgTypeError("sleep", 2, "boolean");
    const double milliseconds = a[0].numericValue() * 1000;
    if (milliseconds < 0)
        return result.setErrorId(negativeTime);
    if (!(milliseconds <= std::numeric_limits<std::int32_t>::max()))
        return result.setErrorId(outOfRange);
    const auto wait = static_cast<std::int32_t>(milliseconds);
    CallFrame* frame = Interpreter::currentFrame();
    if (a.count < 2 || a[1].getBoolean() || !frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return;
    }
    if (inSynchronousChain(*frame))
        return result.setErrorIdString(notInFormulas, "sleep");
    if (Interpreter::sleepingCount() >= static_cast<std::size_t>(Interpreter::suspendedLimit()))
        return result.setErrorId(tooManySuspended);
    SleepTimers::start(*Interpreter::parkForWakeup(), wait);
}

using namespace BuiltinRows;

constexpr std::uint8_t sleepKinds[] = {kAny, kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetMaxDepthOfCalls, "getMaxDepthOfCalls", outdated, kInteger, foldReadsState).describe("The depth of calls at which a call fails."),
    builtin(callGetMaxDepthOfCalls, "holeMaxAufruftiefe", outdated, kInteger, foldReadsState),
    builtin(callGetMaxNumberOfCallChains, "getMaxNumberOfCallChains", outdated, kInteger, foldReadsState).describe("How many call chains may exist at once."),
    builtin(callGetMaxNumberOfCallChains, "holeMaxAnzAufrufketten", outdated, kInteger, foldReadsState),
    builtin(callGetMaxSuspendedMethods, "getMaxSuspendedMethods", outdated, kInteger, foldReadsState).describe("How many methods may be suspended at once."),
    builtin(callGetMaxSuspendedMethods, "holeMaxSuspendierteMethoden", outdated, kInteger, foldReadsState),
};

constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSetMaxDepthOfCalls, "setMaxDepthOfCalls", english, kInteger, {kAny}).describe("Sets the depth of calls at which a call fails; answers the previous one."),
    builtin(callSetMaxDepthOfCalls, "setzeMaxAufruftiefe", german, kInteger, {kAny}),
    builtin(callSetMaxNumberOfCallChains, "setMaxNumberOfCallChains", english, kInteger, {kAny}).describe("Sets how many call chains may exist at once; answers the previous number."),
    builtin(callSetMaxNumberOfCallChains, "setzeMaxAnzAufrufketten", german, kInteger, {kAny}),
    builtin(callSetMaxSuspendedMethods, "setMaxSuspendedMethods", english, kInteger, {kAny}).describe("Sets how many methods may be suspended at once; answers the previous number."),
    builtin(callSetMaxSuspendedMethods, "setzeMaxSuspendierteMethoden", german, kInteger, {kAny}),
    builtin(callGetRuntimeErrorCode, "getRuntimeErrorCode", unlisted, kInteger, {kString}).describe("The code of a run-time error's text; 0 for any other text."),
};

constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callSleep, "sleep", both, kVoid, 1, 2, sleepKinds).describe("Waits the seconds: the whole application, or with false only the calling method."),
};
// clang-format on

} // namespace SettingsBuiltins

constinit const std::span<const BuiltinRow<0>> InterpreterSettingsBuiltins::rows0{
    SettingsBuiltins::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> InterpreterSettingsBuiltins::rows1{
    SettingsBuiltins::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> InterpreterSettingsBuiltins::rowsVar{
    SettingsBuiltins::variadicRows};
