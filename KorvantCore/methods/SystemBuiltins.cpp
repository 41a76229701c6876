/*
 * Gives scripts their access to the operating system through small functions that each take the
 * call's arguments and leave the answer, an error or void in the result object. The constant
 * tables near the end tie each function to a script name, a result kind and its argument kinds,
 * and the spans on the last lines hand those tables out. Functions that run programs or set the
 * environment first ask the interpreter whether computer access is refused, and return at once if
 * it is. Several settings made here, such as the code page, the daylight-saving rule, the priority
 * and the processors, hold for the whole process and not just for the calling script.
 */
#include "KorvantCore/methods/SystemBuiltins.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/methods/CommandLineArgument.h"
#include "KorvantCore/methods/LocalClock.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "platform/codepage/CodePageConverter.h"
#include "platform/environment/Environment.h"
#include "platform/environment/SystemName.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/process/ProcessResources.h"
#include "platform/process/ProcessScheduling.h"
#include "platform/ui/UiApplication.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace host {

using T = TransientObject;

constexpr std::uint32_t functionErrorMessage = 8450;
constexpr std::uint32_t formatErrorMessage = 8294;
constexpr std::uint32_t notSupportedMessage = 8785;
constexpr std::uint32_t invalidCodePageMessage = 8340;
constexpr std::int32_t buildNumber = ProductVersion::build;
// A program ended by a signal answers what a shell gives for it.
constexpr int signalExitBase = 128;
// 1024 * 1024, so 3145728 bytes are shown as 3.0.
constexpr double bytesPerMebibyte = 1048576.0;

// Taken while the statics of this file are initialised, and the zero point of
// callHighResolutionClock. A steady clock has no relation to the calendar, so only differences
// from this point mean anything, but setting the system time cannot make them jump.
const std::chrono::steady_clock::time_point coreStart = std::chrono::steady_clock::now();

// On refusal the function leaves with whatever the check put into the result, so nothing may be
// written to it after that return. The check has to stay ahead of the launch.
void callSystem(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    ProcessLauncher::Outcome outcome = ProcessLauncher::runCommandLine(a[0].getString());
    using Ending = ProcessLauncher::Outcome::Ending;
    // A normal end answers the exit code itself. An end by signal 9 answers 128 + 9 = 137, so a
    // script sees one integer for both cases. A command that was not started has no code and
    // leaves the switch for the error text below.
    switch (outcome.ending) {
    case Ending::exited:
        result.setInteger(outcome.code);
        return;
    case Ending::killed:
        result.setInteger(signalExitBase + outcome.code);
        return;
    case Ending::notStarted:
        break;
    }
    result.setError(outcome.describe().c_str());
}

void callGetenv(T& result, BuiltinArguments a) {
    // An unset variable and one set to the empty text both answer "", so a script cannot tell them
    // apart here.
    std::optional<std::string> value = Environment::value(a[0].getString());
    result.setString(value ? value->c_str() : "");
}

void callSetenv(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    result.setBoolean(Environment::set(a[0].getString(), a[1].getString()));
}

// The value goes into argument 2, a string variable passed for writing.
void callGetCommandLineArg(T& result, BuiltinArguments a) {
    std::optional<std::string> value =
        CommandLineArgument::find(ProcessResources::commandLine(), a[0].getString());
    // Argument 2 is written only when the option was found. Otherwise the script's variable keeps
    // its old value, and the boolean answer is the way to tell the two cases.
    if (value)
        a[1].writeStringResult(value->c_str());
    result.setBoolean(value.has_value());
}

void callBelowNormalPriority(T& result, BuiltinArguments a) {
    ProcessScheduling::setBelowNormalPriority(a[0].getBoolean());
    result.setVoid();
}

// The last digit stands for processor 0.
void callSetAffinityMask(T& result, BuiltinArguments a) {
    // With "0110" the loop reads the digits from the right: processors[0] is false, [1] and [2]
    // are true and [3] is false. The vector is as long as the mask, leading zeros included.
    std::string mask = a[0].getString();
    std::vector<bool> processors(mask.size());
    // An empty mask counts as a valid choice and passes an empty vector on to setAffinity. A mask
    // made of zeros alone leaves this false and is refused below, since it would name no processor
    // to run on.
    bool any = mask.empty();
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char digit = mask[mask.size() - 1 - i];
        // One foreign character refuses the whole mask. Nothing has been applied by then, because
        // the affinity is set after the loop.
        if (digit != '0' && digit != '1') {
            result.setErrorId(CommonMessages::outOfRange);
            return;
        }
        processors[i] = digit == '1';
        any = any || processors[i];
    }
    if (!any) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    // An empty text means success. Any other text is the reason for the refusal and goes into the
    // error message next to the name of the called built-in.
    std::string refusal = ProcessScheduling::setAffinity(processors);
    if (!refusal.empty()) {
        result.setErrorIdArgs2(functionErrorMessage,
                               MsgArg::fromString(Interpreter::currentFunctionName()),
                               MsgArg::fromString(refusal.c_str()));
        return;
    }
    result.setVoid();
}

void callProcessorCount(T& result, BuiltinArguments) {
    result.setInteger(ProcessScheduling::logicalProcessorCount());
}

void callAvailableMemory(T& result, BuiltinArguments) {
    // The conversion to double comes before the division, so fractions of a MiB are kept.
    result.setNumber(T::kindReal, static_cast<double>(ProcessResources::freeAddressSpaceBytes()) /
                                      bytesPerMebibyte);
}

void callProcessTime(T& result, BuiltinArguments) {
    result.setNumber(T::kindReal, ProcessResources::processorSeconds());
}

void callHighResolutionClock(T& result, BuiltinArguments) {
    std::chrono::duration<double> since = std::chrono::steady_clock::now() - coreStart;
    result.setNumber(T::kindReal, since.count());
}

// The command line's program, shown as it chooses: Linux has no hidden start of a main window.
void callStartExtProc(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    // The checks run from left to right and stop at the first that fails, so the result keeps the
    // error of that argument.
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string") ||
        !BuiltinArgument::given(result, a, 1, T::kindBoolean, "boolean") ||
        !BuiltinArgument::given(result, a, 2, T::kindBoolean, "boolean"))
        return;
    // The third argument decides about waiting and counts as false when left out. The second is
    // checked for its kind but has no effect on the start.
    bool wait = a.count > 2 && a[2].getBoolean();
    result.setInteger(ProcessLauncher::start(a[0].getString(), wait));
}

// Linux offers no wave or MIDI playback to the core; stopping, with nothing playing, succeeds.
void callPlaySound(T& result, BuiltinArguments a) {
    // Serves both playMIDI and playSound. It reads argument 1 alone, which is why the same
    // function fits a row with one argument and a row with two.
    if (!*a[0].getString()) {
        result.setBoolean(true);
        return;
    }
    result.setErrorId(notSupportedMessage);
}

// The system's beep, of its own pitch and length.
void callBell(T& result, BuiltinArguments) {
    UiApplication::beep();
    result.setVoid();
}

void callIsComputerAccessPermitted(T& result, BuiltinArguments) {
    // The check reports a refusal by writing into the object it is given. A scratch object takes
    // that here, so the script gets a plain true or false and no error.
    T refusal;
    result.setBoolean(!Interpreter::refuseComputerAccessForBuiltin(refusal));
}

// Answers the code page in force; with an argument the text conversions take the new one.
void callSetCodePage(T& result, BuiltinArguments a) {
    // Read before any change, because the old code page is the answer in both forms of the call. A
    // script can keep it and pass it back later to restore the former state.
    std::uint32_t before = BaseDLL::getCodePage();
    if (a.count == 0) {
        result.setInteger(static_cast<std::int32_t>(before));
        return;
    }
    if (!BuiltinArgument::isNumber(a[0])) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 1, "integer");
        return;
    }
    std::int32_t codePage = BuiltinArgument::integer(a[0]);
    // Must come before the casts to unsigned: -1 would turn into 4294967295 there and be looked up
    // as a code page.
    if (codePage < 0) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    // Tested before the switch, so a refused number leaves the code page in force as it was.
    if (!CodePageConverter::isSupported(static_cast<std::uint32_t>(codePage))) {
        result.setErrorIdArg(invalidCodePageMessage, MsgArg::fromInt(codePage));
        return;
    }
    BaseDLL::setCodePage(static_cast<std::uint32_t>(codePage));
    result.setInteger(static_cast<std::int32_t>(before));
}

void callSysInfo(T& result, BuiltinArguments) {
    result.setString(SystemName::describe().c_str());
}

void callBuildNumber(T& result, BuiltinArguments) {
    result.setInteger(buildNumber);
}

void callSysDate(T& result, BuiltinArguments) {
    result.setDateTime(LocalClock::now());
}

// "%d,%d,%d,%d,%d,%d,%d,%d": months, weeks, weekdays and hours of the start and the end.
void callSetDayLightSavingTime(T& result, BuiltinArguments a) {
    const char* rule = a[0].getString();
    PhysDate::DayLightRule fields{};
    // The empty text switches the rule off, and the fields passed along are all zero.
    if (!*rule) {
        PhysDate::setDayLight(false, fields);
        result.setVoid();
        return;
    }
    int numbers[8] = {};
    // sscanf answers how many numbers it stored. "3,5,0,2,10,5,0" yields 7 and is a format error,
    // and the rule in force stays, as setDayLight is called only after this test.
    if (std::sscanf(rule, "%d,%d,%d,%d,%d,%d,%d,%d", &numbers[0], &numbers[1], &numbers[2],
                    &numbers[3], &numbers[4], &numbers[5], &numbers[6], &numbers[7]) != 8) {
        result.setErrorId(formatErrorMessage);
        return;
    }
    // The order of the targets is the order of the numbers in the text. "3,5,0,2,10,5,0,3" gives
    // monthFrom 3, weekFrom 5, dayFrom 0 and hourFrom 2, then monthTo 10, weekTo 5, dayTo 0 and
    // hourTo 3. Reordering this list changes the meaning of existing scripts.
    std::int8_t* targets[8] = {&fields.monthFrom, &fields.weekFrom, &fields.dayFrom,
                               &fields.hourFrom,  &fields.monthTo,  &fields.weekTo,
                               &fields.dayTo,     &fields.hourTo};
    for (int i = 0; i < 8; ++i)
        *targets[i] = static_cast<std::int8_t>(numbers[i]);
    PhysDate::setDayLight(true, fields);
    result.setVoid();
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callProcessorCount, "getNumberOfCPUCores", both, kInteger, foldConstant).describe("The number of logical processors."),
    builtin(callAvailableMemory, "availableMemory", both, kReal, foldReadsState).describe("The free address space of the process in MiB."),
    builtin(callProcessTime, "processTime", both, kReal, foldReadsState).describe("The processor time of the process so far, in seconds."),
    builtin(callHighResolutionClock, "getHighResolutionClock", unlisted, kReal, foldReadsState).describe("Seconds since the start of the core, from a high-resolution clock."),
    builtin(callSysDate, "sysDate", both, kDateTime, foldReadsState).describe("The local date and time now."),
    builtin(callSysDate, "getLocalTime", outdated, kDateTime, foldReadsState),
    builtin(callIsComputerAccessPermitted, "isComputerAccessPermitted", english, kBoolean, foldReadsState).describe("Whether the running method may reach the computer."),
    builtin(callIsComputerAccessPermitted, "istComputerZugriffZugelassen", german, kBoolean, foldReadsState),
    builtin(callSysInfo, "sysInfo", unlisted, kString, foldConstant).describe("The name and release of the operating system."),
    builtin(callBuildNumber, "__getBuildNumber", unlisted, kInteger, foldConstant).describe("The build number of this release."),
};
// constinit makes the compiler build the tables, so they are complete before any code of the
// program runs and do not depend on the order in which files are initialised.
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSystem, "system", both, kInteger, {kString}).describe("Runs a command line through the shell; answers its exit code."),
    builtin(callGetenv, "getenv", both, kString, {kString}, foldReadsState).describe("The value of an environment variable."),
    builtin(callBelowNormalPriority, "setProcessPriorityToBelowNormal", both, kVoid, {kBoolean}).describe("Lowers the process's priority below normal, or sets it back."),
    builtin(callSetAffinityMask, "setProcessAffinityMask", unlisted, kVoid, {kString}).describe("The processors the process may run on, as digits 0 and 1, the last for processor 0."),
    builtin(callSetDayLightSavingTime, "setDayLightSavingTime", both, kVoid, {kString}).describe("Sets the daylight-saving rule of dates, or switches it off."),
    builtin(callPlaySound, "playMIDI", both, kBoolean, {kString}).describe("Plays a MIDI file; not supported on this system."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callSetenv, "setenv", both, kBoolean, {kString, kString}).describe("Sets an environment variable of the process."),
    builtin(callGetCommandLineArg, "getCommandLineArg", both, kBoolean, {kString, kString}, foldConstant).describe("Whether the command line has an option with a value; writes the value into argument 2."),
    builtin(callPlaySound, "playSound", both, kBoolean, {kString, kBoolean}).describe("Plays a wave file; not supported on this system."),
    builtin(callBell, "bell", both, kVoid, {kInteger, kInteger}).describe("The system's beep."),
};
// A list of kinds has no length of its own: endOfKinds closes it and must stay last.
constexpr std::uint8_t startExtProcKinds[] = {kString, kBoolean, kBoolean, endOfKinds};
// kAny leaves the kind open in the row; callSetCodePage tests it itself and names the expected
// type in its error.
constexpr std::uint8_t setCodePageKinds[] = {kAny, endOfKinds};
// The two numbers after the result kind are the least and the most arguments. The functions rely
// on them: callStartExtProc reads argument 1 without looking at the count, while the optional ones
// are guarded by a.count.
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callSetCodePage, "setCodePage", both, kInteger, 0, 1, setCodePageKinds).describe("Answers the code page of text conversions; with a number, sets it (0 for the system's)."),
    builtinVar(callStartExtProc, "startExtProc", both, kInteger, 1, 3, startExtProcKinds).describe("Starts the program of a command line, waiting for its end when asked; its process number, 0 when it did not start."),
};
// clang-format on

} // namespace host
} // namespace

// Each span takes its length from its array, so a new row needs no count to be adjusted.
constinit const std::span<const BuiltinRow<0>> SystemBuiltins::rows0{host::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> SystemBuiltins::rows1{host::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> SystemBuiltins::rows2{host::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> SystemBuiltins::rowsVar{host::varArgumentRows};
