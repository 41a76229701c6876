/*
 * Implements script builtins for run limits, sleeping, error stops, breakpoints, the call stack
 * and the profiler. A builtin takes its arguments and hands back a value, void or an error through
 * the result object. The row tables near the end bind the functions to their script names, with
 * English and German names sharing one function, and the spans at the very end publish those
 * tables by argument count. Limits are changed through PredestSettings but read back from the
 * Interpreter. The builtins for error stops and breakpoints share the interpreter's one
 * DebuggerSwitches object, which debug consults as well.
 */
#include "KorvantCore/script/InterpreterSettingsBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/KorscriptMessageEvent.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/SleepTimers.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TextFileWriter.h"
#include "platform/paths/FileReplacement.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

// Named: the unity batches join this file with others that use the same short names.
namespace SettingsBuiltins {

using T = TransientObject;
// Formatted with the builtin's name when a sleep that would park its method is refused.
constexpr std::uint32_t notInFormulas = 8518;
// Takes two arguments in this order: the method's path, then the line.
constexpr std::uint32_t debugStatementMessage = 8667;
// Fills the name column of the call stack for a formula frame, where a method frame gives its
// path.
constexpr std::uint32_t formulaName = 8494;

// The codes `getRuntimeErrorCode` answers for the texts of these messages, in the order they
// are compared.
struct ErrorCode {
    // Never 0 in the table, because 0 is the answer for a text that matches nothing. Negative
    // codes do occur, so a found error means unequal to 0, not greater than 0.
    std::int32_t code;
    // Id of the message whose loaded text is compared with the script's text.
    std::uint32_t message;
};
// The first match ends the search, so if two messages had the same text, the earlier row would
// decide the code. The rows are not sorted by code and need not be.
constexpr ErrorCode errorCodes[] = {
    {50, 8578},
    {1, 8195},
    {2, 8347},
    {3, 8090},
    {4, 8081},
    {51, 8572},
    {52, CommonMessages::tooManySuspendedMethods},
    {30, 8333},
    {31, CommonMessages::outOfRange},
    {32, CommonMessages::negativeValue},
    {33, 8618},
    {34, CommonMessages::negativeSpeed},
    {35, CommonMessages::negativeTimeValue},
    {-1, 8328},
    {-2, 8362},
    {40, 9214},
    {41, 9208},
    {42, 9207},
    {43, 8294},
    {20, 9169},
    {21, 8048},
    {22, 8049},
    {70, 8908},
    {71, 8858},
    {80, 8068},
    {90, 8170},
    {10, 8786},
    {11, 8165},
    {12, 8525},
    {13, 8113},
};

// An integer, or a real within the 32-bit range cut to one; `fallback` otherwise.
std::int32_t integerOf(const T& value, std::int32_t fallback) {
    // Integers return here unchanged and never take the way through a double.
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    // A non-number yields the fallback, not an error. The limit setters pass 0, which their own
    // range checks then refuse.
    if (!T::isNumberKind(value.getKind()))
        return fallback;
    // Cutting comes before the range test: 2.9 gives 2, -0.5 gives 0, and 2147483647.5 still
    // passes as 2147483647.
    const double number = std::trunc(value.numericValue());
    // NaN fails both comparisons and so ends at the fallback. The test must precede the cast,
    // since casting a double outside the integer's range is undefined.
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<std::int32_t>(number)
                                                      : fallback;
}

// Accepts 1 and above. A string, 0.7 or a negative number ends as a value of 0 or less and gives
// the range error, with the old limit still in force.
void callSetMaxDepthOfCalls(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    if (limit <= 0)
        return result.setErrorId(CommonMessages::outOfRange);
    // The old limit is read before the new one is stored, so a script can keep the answer and
    // restore it later. The two setters below keep the same order.
    result.setInteger(Interpreter::callDepthLimit());
    PredestSettings::setMaxCallDepth(limit);
}

void callGetMaxDepthOfCalls(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::callDepthLimit());
}

// The new limit must exceed the number of chains alive now, the caller's own included if it is
// counted: with 5 live chains 5 is refused and 6 is accepted.
void callSetMaxNumberOfCallChains(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    if (limit <= Interpreter::liveChains())
        return result.setErrorId(CommonMessages::outOfRange);
    result.setInteger(Interpreter::callChainLimit());
    PredestSettings::setMaxCallChains(limit);
}

void callGetMaxNumberOfCallChains(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::callChainLimit());
}

void callSetMaxSuspendedMethods(T& result, BuiltinArguments a) {
    const std::int32_t limit = integerOf(a[0], 0);
    // The count is widened to a signed 64-bit number, so that a negative limit compares as
    // negative and is refused instead of turning into a huge unsigned value.
    if (limit <= static_cast<std::int64_t>(Interpreter::suspendedCount()))
        return result.setErrorId(CommonMessages::outOfRange);
    result.setInteger(Interpreter::suspendedLimit());
    PredestSettings::setMaxSuspended(limit);
}

void callGetMaxSuspendedMethods(T& result, BuiltinArguments) {
    result.setInteger(Interpreter::suspendedLimit());
}

// Loads each message's text in turn and compares it without regard to case. The answer is set to 0
// first, so a null text or one without a match leaves 0 standing.
void callGetRuntimeErrorCode(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    result.setInteger(0);
    for (const ErrorCode& entry : errorCodes)
        if (text && compareNamesNoCase(ResMessage::loadUtf8(entry.message).formatUtf8(), text) == 0)
            return result.setInteger(entry.code);
}

// A native caller waits for a synchronous chain: it cannot sleep without blocking.
bool inSynchronousChain(const CallFrame& frame) {
    // The mode is taken from the root, not from the frame itself, so a method called deep inside a
    // synchronous chain counts too.
    return frame.chainRoot()->mode() == CallFrame::modeSynchronous;
}

// Has two ways to wait: blocking the thread, or parking only the calling method and letting a
// timer wake it. All checks come before either, so a refused call has not waited at all.
void callSleep(T& result, BuiltinArguments a) {
    result.setVoid();
    // The row admits any kind for both arguments, so the checks here produce the type error with
    // the builtin's name and the argument's position.
    if (!T::isNumberKind(a[0].getKind()))
        return result.setArgTypeError("sleep", 1, "real");
    if (a.count > 1 && a[1].getKind() != T::kindBoolean)
        return result.setArgTypeError("sleep", 2, "boolean");
    // The argument is in seconds: 1.5 becomes 1500 milliseconds.
    const double milliseconds = a[0].numericValue() * 1000;
    if (milliseconds < 0)
        return result.setErrorId(CommonMessages::negativeTimeValue);
    // Written as a negated comparison so that NaN, which passes the test for negative values, is
    // refused here. The longest wait is 2147483.647 seconds.
    if (!(milliseconds <= std::numeric_limits<std::int32_t>::max()))
        return result.setErrorId(CommonMessages::outOfRange);
    // The fraction of a millisecond is cut off: 0.0005 seconds gives 0.5 and so a wait of 0.
    const auto wait = static_cast<std::int32_t>(milliseconds);
    CallFrame* frame = Interpreter::currentFrame();
    // The count is tested first, as the second argument may be absent. Without a running frame
    // there is nothing to park, so even false blocks the thread then.
    if (a.count < 2 || a[1].getBoolean() || !frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return;
    }
    if (inSynchronousChain(*frame))
        return result.setErrorIdString(notInFormulas, "sleep");
    // Sleeping methods are measured against the limit for suspended ones: with a limit of 3 and 3
    // asleep, the next is refused. The test stands before parking, so a refusal leaves the method
    // running.
    if (Interpreter::sleepingCount() >= static_cast<std::size_t>(Interpreter::suspendedLimit()))
        return result.setErrorId(CommonMessages::tooManySuspendedMethods);
    // The frame is parked first because the timer is started on what parking returns.
    SleepTimers::start(*Interpreter::parkForWakeup(), wait);
}

// Reals closer than the model setting compare as fuzzily equal.
void callSetEpsilon(T& result, BuiltinArguments a) {
    result.setVoid();
    // Nothing is answered, so a script that wants to restore the old value must call getEpsilon
    // beforehand.
    PredestSettings::setEpsilon(a[0].numericValue());
}

void callGetEpsilon(T& result, BuiltinArguments) {
    result.setNumber(T::kindReal, PredestSettings::inEffect().epsilon);
}

// Answers the previous setting for run-time errors only. The previous one for formulas is not
// returned, and getErrorStop is the way to learn it.
void callSetErrorStop(T& result, BuiltinArguments a) {
    if (a[0].getKind() != T::kindBoolean)
        return result.setArgTypeError("setErrorStop", 1, "boolean");
    DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    // Must come before the assignment below, which overwrites the value being answered.
    result.setBoolean(switches.stopOnError);
    switches.stopOnError = a[0].getBoolean();
    // With one argument the setting for formulas stays as it was.
    if (a.count < 2)
        return;
    if (a[1].getKind() != T::kindBoolean)
        return result.setArgTypeError("setErrorStop", 2, "boolean");
    switches.stopOnFormulaError = a[1].getBoolean();
}

// The settings go into the caller's boolean variables, the one for formulas first.
void callGetErrorStop(T& result, BuiltinArguments a) {
    result.setVoid();
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    // The order matches the argument positions of setErrorStop, and the index below relies on it.
    // The row allows at most two arguments, which keeps that index within the array.
    const bool values[] = {switches.stopOnError, switches.stopOnFormulaError};
    // Runs from the last argument to the first, so a second argument of the wrong kind is reported
    // before the first variable is written. With one argument only the setting for run-time errors
    // is delivered.
    for (std::int32_t i = a.count - 1; i >= 0; --i) {
        if (a[i].getKind() != T::kindBoolean)
            return result.setArgTypeError("getErrorStop", i + 1, "boolean");
        a[i].writeBooleanResult(values[i]);
    }
}

void callIgnoreBreakpoints(T& result, BuiltinArguments a) {
    result.setVoid();
    // The switch is stored before the hooks are installed, so whatever the installation reads is
    // already the new value.
    Interpreter::debuggerSwitches().ignoreBreakpoints = a[0].getBoolean();
    DebuggerHooks::install();
}

// Without message boxes nobody could go on from a halt: the statement is reported instead.
void callDebug(T& result, BuiltinArguments) {
    result.setVoid();
    CallFrame* frame = Interpreter::currentFrame();
    if (CommandLineOptions::noMessageBox()) {
        std::string text = "debug";
        // Only a method frame has a path and a line to report. For a formula, or with no frame at
        // all, the plain word "debug" is written.
        if (frame && frame->kind() == CallFrame::kindMethod) {
            text = ResMessage::loadUtf8With2(debugStatementMessage,
                                             MsgArg::fromString(frame->method().getPathName()),
                                             MsgArg::fromInt(RuntimeErrorReport::lineOf(*frame)))
                       .formatUtf8();
        }
        // The converted string is a temporary that lives until the end of this statement, long
        // enough for the call that uses its pointer.
        fireKorscriptMessageAndWrite(BaseDLL::toUnicodeString(text.c_str()).c_str(), consoleDebug);
        return;
    }
    // The halt is registered for the current frame, and while breakpoints are ignored the
    // statement has no effect.
    if (frame && !Interpreter::debuggerSwitches().ignoreBreakpoints)
        HaltPoints::add(*frame);
}

// One row per frame of the running chain, outermost first: the method's path and its line.
void callGetCallStack(T& result, BuiltinArguments) {
    // The table is held by a bare pointer until the result takes it over at the end, so a new
    // early return in between would leak it.
    auto* table = new Table(nullptr, List::copyMode);
    table->setColumnDataType(1, ldtString);
    table->setColumnDataType(2, ldtInteger);
    std::int32_t row = 0;
    T cell;
    // Walks from the root through the callees. If A called B and B asks, row 1 is A and row 2 is
    // B. Without a running frame the table is returned with no rows.
    if (CallFrame* current = Interpreter::currentFrame())
        for (const CallFrame* frame = current->chainRoot(); frame; frame = frame->callee()) {
            // Rows count from 1, so the number is raised before the cells are filled.
            ++row;
            if (frame->kind() == CallFrame::kindFormula)
                cell.setString(ResMessage::loadUtf8(formulaName).formatUtf8());
            else
                cell.setString(frame->method().getPathName());
            table->setCell(1, row, cell, false);
            // The same cell object carries first the name and then the line, so the name has to be
            // stored in the table before this overwrites it.
            cell.setInteger(RuntimeErrorReport::lineOf(*frame));
            table->setCell(2, row, cell, false);
        }
    // Hands the table over to the result, which owns it from here on.
    result.setOwnedObject(T::kindList, table, true);
}

// Every method of the model, no question asked.
void callClearAllBreakpoints(T& result, BuiltinArguments) {
    result.setVoid();
    MethodCore::forEachModelMethodCore([](MethodCore& core) { core.clearAllBreakpoints(); });
}

void callUpdateGUI(T& result, BuiltinArguments) {
    result.setVoid();
    // Handles no events here: it ends the interpreter's current slice, which gives the user
    // interface its turn before the method goes on.
    Interpreter::endRunSlice();
}

void callDeleteAllDebugExpressions(T& result, BuiltinArguments) {
    result.setVoid();
    // The result stays void whatever the user answers, so a script cannot tell a yes from a no.
    Debugger::deleteAllExpressionsAsked();
}

void callProfiler(T& result, BuiltinArguments a) {
    result.setVoid();
    // Reads the boolean without a check of its own, relying on the kind declared in its row.
    Profiler::switchTo(a[0].getBoolean());
}

void callResetProfile(T& result, BuiltinArguments) {
    result.setVoid();
    Profiler::reset();
}

// The report as a UTF-8 text file that replaces an existing one only once it is complete.
bool writeProfile(const char* path, const std::string& report) {
    // A null or empty path counts as a failed write, before any temporary file is set up.
    if (!path || !*path)
        return false;
    // The cast makes the path constructor read the bytes as UTF-8. From a plain char pointer it
    // would use the platform's narrow encoding and could garble names with umlauts.
    FileReplacement replacement(std::filesystem::path(reinterpret_cast<const char8_t*>(path)));
    TextFileWriter file(replacement.temporary().u16string().c_str(), u"w", 65001);
    if (!file.open())
        return false;
    // A full disk often shows only when the buffered rest goes out.
    const bool written = file.writeUtf8(report.c_str());
    // The order matters: close comes first so that it runs even after a failed write, and commit
    // comes last so that only a fully written and closed file takes the place of the old one.
    return file.close() && written && replacement.commit();
}

// The profiler's report as a UTF-8 file, created or replaced; true when it was written.
void callSaveProfile(T& result, BuiltinArguments a) {
    // Comes before the argument checks and gets the result to fill in, so on refusal the function
    // returns without touching it again.
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    if (a[0].getKind() != T::kindString)
        return result.setArgTypeError("saveProfile", 1, "string");
    if (a.count > 1 && a[1].getKind() != T::kindBoolean)
        return result.setArgTypeError("saveProfile", 2, "boolean");
    std::string report;
    // Call cycles are included when the second argument is missing or true. The whole report is
    // built in memory before the file is opened.
    Profiler::writeHtmlReport(report, a.count < 2 || a[1].getBoolean());
    // A failed write is answered as false and not raised as a run-time error, so the script has to
    // look at the answer.
    result.setBoolean(writeProfile(a[0].getString(), report));
}

using namespace BuiltinRows;

// These lists admit any kind because the functions check the kinds themselves and name the
// position at fault. A function whose list is tightened or loosened needs its own checks looked at
// too.
constexpr std::uint8_t sleepKinds[] = {kAny, kAny, endOfKinds};
constexpr std::uint8_t errorStopKinds[] = {kAny, kAny, endOfKinds};
constexpr std::uint8_t saveProfileKinds[] = {kAny, kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetMaxDepthOfCalls, "getMaxDepthOfCalls", outdated, kInteger, foldReadsState).describe("The depth of calls at which a call fails."),
    builtin(callGetMaxDepthOfCalls, "holeMaxAufruftiefe", outdated, kInteger, foldReadsState),
    builtin(callGetMaxNumberOfCallChains, "getMaxNumberOfCallChains", outdated, kInteger, foldReadsState).describe("How many call chains may exist at once."),
    builtin(callGetMaxNumberOfCallChains, "holeMaxAnzAufrufketten", outdated, kInteger, foldReadsState),
    builtin(callGetMaxSuspendedMethods, "getMaxSuspendedMethods", outdated, kInteger, foldReadsState).describe("How many methods may be suspended at once."),
    builtin(callGetMaxSuspendedMethods, "holeMaxSuspendierteMethoden", outdated, kInteger, foldReadsState),
    builtin(callDebug, "debug", both, kVoid).describe("Halts the method in the debugger after this statement; without message boxes writes where it stands to the console."),
    builtin(callGetEpsilon, "getEpsilon", english, kReal, foldReadsState).describe("Below which difference reals compare as fuzzily equal."),
    builtin(callGetEpsilon, "holeEpsilon", german, kReal, foldReadsState),
    builtin(callClearAllBreakpoints, "clearAllBreakpoints", both, kVoid).describe("Removes every breakpoint of every method of the model."),
    builtin(callDeleteAllDebugExpressions, "deleteAllDebugExpressions", both, kVoid).describe("Asks whether to delete every method's watch expressions, and does on yes."),
    builtin(callResetProfile, "resetProfile", english, kVoid).describe("Clears what the profiler gathered."),
    builtin(callResetProfile, "rücksetzeProfile", german, kVoid),
    builtin(callResetProfile, "ruecksetzeProfile", outdated, kVoid),
    builtin(callGetCallStack, "getCallStack", both, kList, foldReadsState).describe("A table of the running chain's methods, outermost first, with the line each executes."),
    builtin(callUpdateGUI, "updateGUI", both, kVoid).describe("Lets the user interface handle what waits for it before the method goes on with its next statement."),
};

// The three limit setters take any kind because integerOf sorts the values out, reals included.
// The rows with a definite kind lead to functions that read the argument directly.
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSetMaxDepthOfCalls, "setMaxDepthOfCalls", english, kInteger, {kAny}).describe("Sets the depth of calls at which a call fails; answers the previous one."),
    builtin(callSetMaxDepthOfCalls, "setzeMaxAufruftiefe", german, kInteger, {kAny}),
    builtin(callSetMaxNumberOfCallChains, "setMaxNumberOfCallChains", english, kInteger, {kAny}).describe("Sets how many call chains may exist at once; answers the previous number."),
    builtin(callSetMaxNumberOfCallChains, "setzeMaxAnzAufrufketten", german, kInteger, {kAny}),
    builtin(callSetMaxSuspendedMethods, "setMaxSuspendedMethods", english, kInteger, {kAny}).describe("Sets how many methods may be suspended at once; answers the previous number."),
    builtin(callSetMaxSuspendedMethods, "setzeMaxSuspendierteMethoden", german, kInteger, {kAny}),
    builtin(callGetRuntimeErrorCode, "getRuntimeErrorCode", unlisted, kInteger, {kString}).describe("The code of a run-time error's text; 0 for any other text."),
    builtin(callIgnoreBreakpoints, "ignoreBreakpoints", english, kVoid, {kBoolean}).describe("With true breakpoints and stop requests no longer halt methods."),
    builtin(callIgnoreBreakpoints, "ignoriereHaltepunkte", german, kVoid, {kBoolean}),
    builtin(callSetEpsilon, "setEpsilon", english, kVoid, {kReal}).describe("Sets below which difference reals compare as fuzzily equal."),
    builtin(callSetEpsilon, "setzeEpsilon", german, kVoid, {kReal}),
    builtin(callProfiler, "profiler", both, kVoid, {kBoolean}).describe("Switches the profiler on or off."),
};

// The numbers 1 and 2 bound the argument count. The functions depend on them: they read the first
// argument unasked and test the count before they touch the second.
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callSleep, "sleep", both, kVoid, 1, 2, sleepKinds).describe("Waits the seconds: the whole application, or with false only the calling method."),
    builtinVar(callSetErrorStop, "setErrorStop", english, kBoolean, 1, 2, errorStopKinds).describe("Sets whether run-time errors, and those in formulas, halt in the debugger; answers the previous first setting."),
    builtinVar(callSetErrorStop, "anhaltenBeiFehlern", german, kBoolean, 1, 2, errorStopKinds),
    builtinVar(callGetErrorStop, "getErrorStop", english, kVoid, 1, 2, errorStopKinds, foldReadsState).describe("Writes whether run-time errors, and those in formulas, halt in the debugger into boolean variables."),
    builtinVar(callGetErrorStop, "holeAnhaltenBeiFehlern", german, kVoid, 1, 2, errorStopKinds, foldReadsState),
    builtinVar(callSaveProfile, "saveProfile", english, kBoolean, 1, 2, saveProfileKinds).describe("Writes the profiler's report, with its call cycles unless false, to an HTML file."),
    builtinVar(callSaveProfile, "sichereProfile", german, kBoolean, 1, 2, saveProfileKinds),
};
// clang-format on

} // namespace SettingsBuiltins

// The spans refer to the static tables above without copying them and take their length from the
// array, so a new row needs no change here. With constinit they are ready before any dynamic
// initialization runs.
constinit const std::span<const BuiltinRow<0>> InterpreterSettingsBuiltins::rows0{
    SettingsBuiltins::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> InterpreterSettingsBuiltins::rows1{
    SettingsBuiltins::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> InterpreterSettingsBuiltins::rowsVar{
    SettingsBuiltins::variadicRows};
