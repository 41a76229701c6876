#include "MetrivaLog.h"

#include "TextUtilities.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace Metriva {
namespace {

constexpr std::size_t lineBytes = 2048;
constexpr int silentThreshold = 6;

struct LogLevelName {
    const char* name;
    int level;
    const char* prefix;
};

constexpr LogLevelName levelNames[] = {
    {"TRACE", 1, ""},         {"DEBUG", 2, ""},        {"NOTE", 3, ""},
    {"WARN", 4, "warning: "}, {"ERROR", 5, "error: "},
};

int threshold = 0;
LogSink messageSinkInUse = nullptr;
LogSink lineSinkInUse = nullptr;
// The session thread may outlive the wait at termination: the file is written and closed under
// one lock, so no line reaches a closed file.
std::mutex fileMutex;
std::FILE* logFile = nullptr;

void writeToFile(const char* line) {
    std::lock_guard<std::mutex> guard(fileMutex);
    if (logFile == nullptr)
        return;
    std::fputs(line, logFile);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

// Appends as much of text as fits, keeping the buffer terminated.
void appendCut(char* line, std::size_t& used, const char* text) {
    const std::size_t room = lineBytes - 1 - used;
    const std::size_t length = std::min(room, std::strlen(text));
    std::memcpy(line + used, text, length);
    used += length;
    line[used] = '\0';
}

void write(int level, const char* format, std::va_list arguments) {
    if (level < threshold)
        return;
    const int errorNumber = errno;
    // There is no separate per-thread system error besides errno here: '$' is only skipped.
    if (*format == '$')
        ++format;
    int cRuntimeError = 0;
    if (*format == '*') {
        cRuntimeError = errorNumber;
        ++format;
    }
    char line[lineBytes];
    std::size_t used = 0;
    line[0] = '\0';
    appendCut(line, used, localTimeStamp().c_str());
    appendCut(line, used, " ");
    const std::size_t messageStart = used;
    appendCut(line, used, levelNames[level - 1].prefix);
    std::vsnprintf(line + used, lineBytes - used, format, arguments);
    used += std::strlen(line + used);
    if (cRuntimeError != 0) {
        char suffix[320];
        std::snprintf(suffix, sizeof suffix, " - (%d) %s", cRuntimeError,
                      std::strerror(cRuntimeError));
        appendCut(line, used, suffix);
    }
    if (messageSinkInUse != nullptr)
        messageSinkInUse(line + messageStart);
    if (lineSinkInUse != nullptr)
        lineSinkInUse(line);
}

} // namespace

#define METRIVA_LOG_FUNCTION(name, level)                                                          \
    void name(const char* format, ...) {                                                           \
        std::va_list arguments;                                                                    \
        va_start(arguments, format);                                                               \
        write(level, format, arguments);                                                           \
        va_end(arguments);                                                                         \
    }

METRIVA_LOG_FUNCTION(logTrace, 1)
METRIVA_LOG_FUNCTION(logDebug, 2)
METRIVA_LOG_FUNCTION(logNote, 3)
METRIVA_LOG_FUNCTION(logWarn, 4)
METRIVA_LOG_FUNCTION(logError, 5)

void installLogging(LogSink messageSink, LogSink lineSink, bool debugMode) {
    if (lineSink == nullptr) {
        const char* fileName = std::getenv("METRIVA_LOGFILE");
        if (fileName != nullptr) {
            std::lock_guard<std::mutex> guard(fileMutex);
            if (logFile == nullptr)
                logFile = std::fopen(fileName, "a");
            if (logFile != nullptr)
                lineSink = writeToFile;
        }
    }
    int chosen = (debugMode || lineSink != nullptr) ? 2 : 4;
    if (const char* levelText = std::getenv("METRIVA_LOG_LEVEL")) {
        for (const auto& entry : levelNames)
            if (std::strcmp(levelText, entry.name) == 0)
                chosen = entry.level;
    }
    if (messageSink == nullptr && lineSink == nullptr)
        chosen = silentThreshold;
    threshold = chosen;
    messageSinkInUse = messageSink;
    lineSinkInUse = lineSink;
}

void uninstallLogging() {
    lineSinkInUse = nullptr;
    std::lock_guard<std::mutex> guard(fileMutex);
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

int logThreshold() {
    return threshold;
}

} // namespace Metriva
