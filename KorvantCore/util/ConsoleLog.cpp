/*
 * Writes console texts to a file and recovers by itself from failures. start creates the file;
 * both write overloads go through writeWith, which drops the writer when something fails and opens
 * a new one at the next call. A null writer_ therefore means that the file is to be opened again,
 * and failing_ remembers that the present run of failures has been reported.
 */
#include "KorvantCore/util/ConsoleLog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

constexpr std::uint32_t writeFailedText = 9900;

} // namespace

ConsoleLog::ConsoleLog(std::u16string path) : path_(std::move(path)) {}

bool ConsoleLog::start(const std::tm& localTime) {
    writer_ = std::make_unique<TextFileWriter>(path_.c_str(), u"wc", 65001);
    if (!writer_->open()) {
        // The error number lives in the writer, so it is copied before the writer goes.
        lastError_ = writer_->getLastError();
        writer_.reset();
        return false;
    }
    failing_ = false;
    writer_->writeUtf8(startLine(localTime).c_str());
    writer_->flush();
    return true;
}

bool ConsoleLog::write(const char* text, bool lineEnd) {
    return writeWith([text](TextFileWriter& writer) { return writer.writeUtf8(text); }, lineEnd);
}

bool ConsoleLog::write(const char16_t* text, bool lineEnd) {
    return writeWith([text](TextFileWriter& writer) { return writer.writeWide(text, true); },
                     lineEnd);
}

template <typename Write> bool ConsoleLog::writeWith(Write write, bool lineEnd) {
    // Opened with "a" where start uses "w", so the lines written before the failure are kept.
    if (!writer_) {
        writer_ = std::make_unique<TextFileWriter>(path_.c_str(), u"ac", 65001);
        writer_->open();
    }
    // A file that did not open fails here too, and a line whose CR LF cannot be written counts as
    // failed.
    if (writer_->isOpen() && write(*writer_) && (!lineEnd || writer_->writeUtf8("\r\n"))) {
        writer_->flush();
        failing_ = false;
        return true;
    }
    // The stream keeps only an error indicator; the cause is in errno.
    lastError_ = errno;
    // Closing the file can change errno, so this comes after errno is saved.
    writer_.reset();
    // Three failed writes in a row give one report; a success clears failing_, and the next
    // failure is reported again.
    if (!failing_)
        reportFailure();
    failing_ = true;
    return false;
}

// Not through the console's own functions: they would write to this file again.
void ConsoleLog::reportFailure() const {
    const char16_t* text =
        ResMessage::loadWith2(writeFailedText, MsgArg::fromWideString(path_.c_str()),
                              MsgArg::fromString(std::strerror(lastError_)))
            .formatWide();
    IFrameWindowViewers* window = IFrameWindowViewers::installed();
    if (isConsoleVisible() && window)
        window->WriteToOutput(text, true);
    else
        std::cerr << BaseDLL::ConvertToUtf8(text) << std::endl;
}

bool ConsoleLog::flush() {
    return writer_ && writer_->flush();
}

std::string ConsoleLog::startLine(const std::tm& localTime) {
    char line[80];
    // tm counts years from 1900 and months from 0: 125 and 2 print as 2025-3.
    std::snprintf(line, sizeof line, "%d-%d-%d %d:%d:%d: Application started!\r\n",
                  localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                  localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return line;
}
