#include "KorvantCore/startup/CrashHandler.h"

#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/crash/CrashChild.h"
#include "platform/crash/FatalSignal.h"
#include "platform/crash/SignalSafeText.h"
#include "platform/ui/MessageBoxWindow.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <new>

namespace {

struct ExceptionName {
    std::uint32_t code;
    const char* name;
};

constexpr ExceptionName exceptionNames[] = {
    {0x80000002, "Datatype Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000008, "Invalid Handle"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float denormal Operand"},
    {0xC000008E, "Float Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
};

constexpr int stackFrames = 10;
constexpr std::size_t stackTextLimit = 2000;

std::atomic<int> copyBlocker{0};
bool copyWritten = false;
std::string lastLine;

bool modelIsGerman() {
    return Palete::modelLanguageCode() == Palete::germanLanguageCode;
}

std::string format(const char* pattern, auto... arguments) {
    char text[CrashHandler::reportLimit + 1];
    int length = std::snprintf(text, sizeof text, pattern, arguments...);
    return std::string(text, length < 0 ? 0 : std::min<std::size_t>(length, sizeof text - 1));
}

// A code address as the report names it: its symbol when known, the address in brackets.
std::string addressText(const void* instruction) {
    FatalSignal::CodePlace place;
    if (instruction && FatalSignal::describe(instruction, place) && place.symbol[0])
        return format("%.100s [%p]", place.symbol, instruction);
    return format("%p", instruction);
}

// Up to ten frames from the fault on. A frame without an exported symbol (most of ours: the
// libraries hide theirs) is named by its module and the offset into it, which the symbol files
// of the build resolve.
std::string stackText(const void* from) {
    void* addresses[stackFrames];
    int count = FatalSignal::captureStack(addresses, stackFrames, from);
    std::string text;
    for (int number = 0; number < count; ++number) {
        FatalSignal::CodePlace place;
        if (!FatalSignal::describe(addresses[number], place))
            break;
        std::string line = place.symbol[0]
                               ? format("  %d: %s+0x%llx\n", number, place.symbol,
                                        static_cast<unsigned long long>(place.symbolOffset))
                               : format("  %d: %s+0x%llx\n", number, place.module,
                                        static_cast<unsigned long long>(place.moduleOffset));
        if (text.size() + line.size() >= stackTextLimit)
            break;
        text += line;
    }
    return text;
}

std::string simulationTimeText() {
    EventCtl* controller = EventCtl::active();
    return controller && controller->isValid() ? controller->currentTimeText() : std::string("-");
}

std::string todayText() {
    char date[16] = "";
    std::time_t now = std::time(nullptr);
    if (std::tm local{}; localtime_r(&now, &local))
        std::strftime(date, sizeof date, "%m/%d/%y", &local);
    return date;
}

// The crash report's path, kept from the start-up: finding it allocates.
char reportPath[4096] = "";
std::uint32_t childTimeLimit = CrashHandler::defaultChildTimeLimit;
FatalSignal::Fault lastFault{};

void writeReportFile(const std::string& report) {
    if (!reportPath[0])
        return;
    std::ofstream out(reportPath, std::ios::trunc);
    out << report;
}

// In the copy of the failed process: the whole report, with the stack, the method and the
// simulation time, the crash line and the emergency copy.
void reportAndSaveCopy() {
    const FatalSignal::Fault& fault = lastFault;
    bool german = modelIsGerman();
    CrashHandler::Facts facts{CrashHandler::exceptionName(fault.exceptionCode),
                              simulationTimeText(),
                              CrashHandler::methodLine(german),
                              addressText(fault.instruction),
                              stackText(fault.instruction),
                              {}};
    if (copyBlocker == 0)
        facts.copyLine = format(german ? "Das Modell wird gespeichert als:\n\"%.260s\""
                                       : "The model will be saved as:\n\"%.260s\"",
                                CoreStartUp::emergencyCopyFile().c_str());
    std::string report = CrashHandler::composeReport(facts, german);
    writeReportFile(report);
    // No box: the windows belong to the thread that failed, and nothing may wait for an answer
    // while the failing process waits for this copy.
    consoleWriteLine(report.c_str(), consolePrint);
    lastLine = CrashHandler::crashLine(facts.exceptionName, facts.address, todayText());
    ModelState::exceptionsText() += lastLine;
    CrashHandler::writeEmergencyCopy();
}

// In the signal handler only what cannot freeze: the short report through write(2), then the
// copy of the process that does the rest while this one waits for it at most the time limit.
void onFault(const FatalSignal::Fault& fault) {
    // Only the user-interface thread touches the model: a fault elsewhere saves no copy.
    if (!fault.onMainThread)
        ++copyBlocker;
    if (CommandLineOptions::noMessageBox())
        ++copyBlocker;
    SignalSafeText brief;
    brief.append("A runtime error occurred: ")
        .append(CrashHandler::exceptionName(fault.exceptionCode))
        .append("\nAddress: ")
        .appendHex(reinterpret_cast<std::uintptr_t>(fault.instruction))
        .append("\n");
    brief.writeToStandardError();
    if (reportPath[0])
        brief.writeToFile(reportPath);
    lastFault = fault;
    CrashChild::run(&reportAndSaveCopy, childTimeLimit);
}

} // namespace

void CrashHandler::install() {
    std::string path = CoreStartUp::crashReportFile().string();
    // A path too long for the buffer leaves no report file rather than one in another place.
    std::size_t length = path.size() < sizeof reportPath ? path.size() : 0;
    path.copy(reportPath, length);
    reportPath[length] = '\0';
    FatalSignal::install(onFault);
    std::set_new_handler(onOutOfMemory);
}

void CrashHandler::setChildTimeLimit(std::uint32_t milliseconds) {
    childTimeLimit = milliseconds;
}

const char* CrashHandler::exceptionName(std::uint32_t code) {
    for (const ExceptionName& entry : exceptionNames)
        if (entry.code == code)
            return entry.name;
    return "Unknown Exception";
}

std::string CrashHandler::composeReport(const Facts& facts, bool german) {
    const char* pattern =
        german ? "Ein Laufzeitfehler ist aufgetreten: %.100s\nSimulationszeit: %s\n%.700s\n"
                 "Adresse: %.300s\nCall Stack:\n%.2000s\n%.350s"
               : "A runtime error occurred: %.100s\nSimulation time: %s\n%.700s\n"
                 "Address: %.300s\nCall Stack:\n%.2000s\n%.350s";
    std::string report =
        format(pattern, facts.exceptionName, facts.simulationTime.c_str(), facts.methodLine.c_str(),
               facts.address.c_str(), facts.stack.c_str(), facts.copyLine.c_str());
    if (report.size() > reportLimit)
        report.resize(reportLimit);
    return report;
}

std::string CrashHandler::crashLine(const char* exceptionName, std::string_view address,
                                    std::string_view date) {
    std::string_view place = address.substr(0, address.find('['));
    std::string line = exceptionName;
    line.append(": ")
        .append(place)
        .append(", v")
        .append(ProductVersion::text)
        .append(", ")
        .append(date)
        .append("\n");
    return line;
}

std::string CrashHandler::methodLine(bool german) {
    CallFrame* frame = Interpreter::currentFrame();
    if (!frame)
        return {};
    std::string where = frame->kind() == CallFrame::kindFormula
                            ? std::string(ResMessage::loadUtf8(formulaPlaceMessage).formatUtf8())
                            : frame->method().getPathName();
    return format(german ? "Methode: %.568s in Zeile %d" : "Method:%.568s in line %d",
                  where.c_str(), RuntimeErrorReport::lineOf(*frame));
}

CrashHandler::CopyBlock::CopyBlock() {
    ++copyBlocker;
}

CrashHandler::CopyBlock::~CopyBlock() {
    --copyBlocker;
}

bool CrashHandler::copyBlocked() {
    return copyBlocker != 0;
}

bool CrashHandler::writeEmergencyCopy() {
    std::filesystem::path copy = CoreStartUp::emergencyCopyFile();
    if (copyBlocker != 0 || copy.empty())
        return false;
    copyWritten = true;
    return ModelSave::writeCopy(copy);
}

bool CrashHandler::emergencyCopyWritten() {
    return copyWritten;
}

void CrashHandler::setEmergencyCopyWritten(bool written) {
    copyWritten = written;
}

const std::string& CrashHandler::lastCrashLine() {
    return lastLine;
}

void CrashHandler::onOutOfMemory() {
    if (!FatalSignal::onMainThread())
        throw std::bad_alloc();
    // Nothing may be allocated from here on: the handler is gone, a second failure throws.
    std::set_new_handler(nullptr);
    constexpr const char* text = "OUT OF MEMORY!";
    if (CommandLineOptions::noMessageBox())
        consoleWriteLine(text, consolePrint);
    else
        MessageBoxWindow::show(u"Quandrel Korvant 14", u"OUT OF MEMORY!",
                               MessageBoxWindow::ok | MessageBoxWindow::iconStop |
                                   MessageBoxWindow::taskModal,
                               {}, nullptr);
    writeEmergencyCopy();
    std::_Exit(outOfMemoryExit);
}
