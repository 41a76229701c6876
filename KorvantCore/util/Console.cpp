/*
 * Passes each printed text to up to three places: the load protocol, the log file and the output
 * window. The four print functions all end in one write template, which tells the character types
 * apart only for the window call. The filter, the visibility, the log path and the open log are
 * state of the whole process, kept here.
 */
#include "KorvantCore/util/Console.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/util/ConsoleLog.h"
#include "KorvantCore/util/LoadProtocol.h"
#include "KorvantCore/util/ResMessage.h"

#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <type_traits>

namespace {

std::uint32_t filter = consolePrint | consoleInfo | consoleMessage;
bool visible = false;
std::u16string logPath;
std::unique_ptr<ConsoleLog> consoleLog;

template <typename Unit> void write(const Unit* text, std::uint32_t categories, bool lineEnd) {
    if (!text)
        return;
    // The readers print their notes; a load keeps them in its protocol whatever the console shows.
    if ((categories & consolePrint) && LoadProtocol::armed())
        LoadProtocol::write(text, lineEnd);
    // One common bit is enough: 0x90 passes the filter 0x70 through 0x10, while consoleDebug alone
    // (0x80) is dropped. The log file comes before the visibility test, so it fills while the
    // window is hidden.
    if (!(categories & filter))
        return;
    if (consoleLog)
        consoleLog->write(text, lineEnd);
    IFrameWindowViewers* window = IFrameWindowViewers::installed();
    if (!visible || !window)
        return;
    if constexpr (std::is_same_v<Unit, char>)
        window->WriteToOutputA(text, lineEnd);
    else
        window->WriteToOutput(text, lineEnd);
}

} // namespace

void consoleWriteLine(const char* text, std::uint32_t categories) {
    write(text, categories, true);
}

void consoleWrite(const char* text, std::uint32_t categories) {
    write(text, categories, false);
}

void consoleWriteLineW(const char16_t* text, std::uint32_t categories) {
    write(text, categories, true);
}

void consoleWriteW(const char16_t* text, std::uint32_t categories) {
    write(text, categories, false);
}

std::uint32_t getConsoleFilter() {
    return filter;
}

void setConsoleFilter(std::uint32_t categories) {
    filter = categories;
}

void setConsoleVisible(bool isVisible) {
    visible = isVisible;
}

bool isConsoleVisible() {
    return visible;
}

bool openConsoleLog(const char16_t* path) {
    if (!path)
        path = u"";
    // The pointer may be the one getConsoleLogPath gave out; the path is then held already.
    if (path != logPath.c_str())
        logPath = path;
    // The old log is closed first, as the new one may create the same file afresh. The new one
    // takes its place only once it has started, so a failed start leaves no log open.
    consoleLog.reset();
    auto opened = std::make_unique<ConsoleLog>(logPath);
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // Without a local time the start line is made from zeros and reads 1900-1-0 0:0:0.
    if (opened->start(local ? *local : std::tm{})) {
        consoleLog = std::move(opened);
        return true;
    }
    errno = opened->getLastError();
    ResMessage::load(8369).addLastErrorText(logPath.c_str()).showError();
    return false;
}

void closeConsoleLog() {
    consoleLog.reset();
}

const char16_t* getConsoleLogPath() {
    return logPath.c_str();
}

bool isConsoleLogOpen() {
    return consoleLog != nullptr;
}

bool flushConsoleLog() {
    return consoleLog && consoleLog->flush();
}
