/*
 * Moves raw bytes between memory and one file, either for reading or for writing, as the
 * constructor's flag fixes. open() must come before the first transfer and close() after the last;
 * a transfer in the wrong direction or without an open file is reported and returns false. Written
 * bytes go to a temporary file that takes the real name only when close() commits the replacement.
 * Failures go through JtErrorState with a text naming the file.
 */
#include "platform/jt/JtFileByteStream.h"

#include "platform/jt/JtErrorState.h"
#include "platform/paths/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {
constexpr const char* className = "JtFileByteStream";

// The condition text of a failed file call: what was tried on which file and why it failed.
std::string failure(const char* what, const JtString& fileName, int error) {
    std::string text(what);
    text += " \"";
    text += fileName.toUtf8();
    text += "\": ";
    text += std::strerror(error);
    return text;
}

std::string endedEarly(const JtString& fileName) {
    std::string text = "\"";
    text += fileName.toUtf8();
    text += "\" ends too early";
    return text;
}
} // namespace

JtFileByteStream::JtFileByteStream(const JtString& fileName, bool forReading)
    : fileName_(fileName), forReading_(forReading) {}

// A file written and not closed is dropped with its replacement.
JtFileByteStream::~JtFileByteStream() {
    // Only closes the handle and never commits, so leaving out close() after writing means the new
    // content does not take the file's name.
    if (file_)
        std::fclose(file_);
}

bool JtFileByteStream::open() {
    if (file_) {
        JtErrorState::throwStdError(className, "open", "file_ == 0", 5);
        return false;
    }
    if (forReading_) {
        file_ = std::fopen(fileName_.toUtf8().c_str(), "rb");
    } else {
        replacement_ = std::make_unique<FileReplacement>(fileName_.toUtf8());
        writeFailed_ = false;
        file_ = std::fopen(replacement_->temporary().c_str(), "wb");
    }
    if (!file_) {
        // Saved first, because dropping the replacement may itself make system calls that change
        // errno.
        const int error = errno;
        replacement_.reset();
        JtErrorState::throwStdError(className, "open",
                                    failure("cannot open", fileName_, error).c_str(), 5);
        return false;
    }
    return true;
}

bool JtFileByteStream::close() {
    if (!file_)
        return true;
    // A write that the system buffered may fail only here; the file is then not complete.
    const bool closed = std::fclose(file_) == 0;
    const int error = errno;
    // After fclose the handle is invalid even when it failed, so it is cleared on both outcomes; a
    // second close() then returns true at once. The replacement moves into a local so that each
    // return below without a commit drops it.
    file_ = nullptr;
    std::unique_ptr<FileReplacement> replacement = std::move(replacement_);
    if (!closed) {
        JtErrorState::throwStdError(className, "close",
                                    failure("cannot close", fileName_, error).c_str(), 5);
        return false;
    }
    // The failed write was reported when it happened; the incomplete file is dropped.
    if (writeFailed_)
        return false;
    if (replacement && !replacement->commit()) {
        JtErrorState::throwStdError(
            className, "close",
            failure("cannot replace", fileName_, replacement->error().value()).c_str(), 5);
        return false;
    }
    return true;
}

bool JtFileByteStream::readBytes(void* bytes, std::size_t count) {
    if (!file_ || !forReading_) {
        JtErrorState::throwStdError(className, "readBytes", "file open for reading", 5);
        return false;
    }
    if (std::fread(bytes, 1, count, file_) != count) {
        // A short read has two causes: ferror tells a device error, for which errno has the
        // reason, from a file that simply has fewer bytes than asked for.
        JtErrorState::throwStdError(
            className, "readBytes",
            (std::ferror(file_) ? failure("cannot read", fileName_, errno) : endedEarly(fileName_))
                .c_str(),
            5);
        return false;
    }
    return true;
}

bool JtFileByteStream::writeBytes(const void* bytes, std::size_t count) {
    if (!file_ || forReading_) {
        JtErrorState::throwStdError(className, "writeBytes", "file open for writing", 5);
        return false;
    }
    if (std::fwrite(bytes, 1, count, file_) != count) {
        // Remembered until close(), which then returns false without committing, even if later
        // writes succeed.
        writeFailed_ = true;
        JtErrorState::throwStdError(className, "writeBytes",
                                    failure("cannot write", fileName_, errno).c_str(), 5);
        return false;
    }
    return true;
}
