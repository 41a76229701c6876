#pragma once

// The library's five logging functions. A format may start with '$' (append the last system
// error) and then '*' (append errno's text); the markers are not written.
namespace Metriva {

using LogSink = void (*)(const char*);

enum class LogLevel { Trace = 1, Debug, Note, Warn, Error };

void logTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs the sinks; without a line sink, METRIVA_LOGFILE names a file to append lines to.
void installLogging(LogSink messageSink, LogSink lineSink, bool debugMode);
// Closes the log file and removes the line sink; the message sink and threshold stay.
void uninstallLogging();

int logThreshold();

} // namespace Metriva
