/*
 * Unpacks each gzip record and appends it as a line to a file opened at the first non-empty send.
 * Settings are read through a separate handle from the same path, so an earlier send has already
 * truncated what a fetch would read.
 */
#include "FileDataSender.h"

#include "GzipReader.h"
#include "MetrivaLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Metriva {
namespace {
constexpr std::size_t fileSchemeLength = 7; // "file://"
constexpr std::size_t settingsPieceBytes = 1024;
} // namespace

FileDataSender::FileDataSender(const std::string& address)
    : path_(address.substr(std::min(fileSchemeLength, address.size()))) {
    path_ = path_.substr(0, path_.find('?'));
}

FileDataSender::~FileDataSender() {
    if (file_ != nullptr)
        std::fclose(file_);
}

int FileDataSender::send(const std::uint8_t* data, std::size_t length, bool) {
    if (length == 0)
        return 0;
    // One attempt per object: opening again would truncate the records already written, and a
    // failed open is not retried.
    if (!openAttempted_) {
        openAttempted_ = true;
        // Records are the user's data: the file is the user's alone.
        const int descriptor =
            ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        file_ = descriptor < 0 ? nullptr : ::fdopen(descriptor, "w");
        if (file_ == nullptr) {
            // When fdopen fails the descriptor still belongs to this code and must be closed here.
            if (descriptor >= 0)
                ::close(descriptor);
            logDebug("Could not create logger file");
        }
    }
    // Without a file the record is dropped, yet success is reported to the caller.
    if (file_ == nullptr)
        return 0;
    std::string text;
    GzipReader reader;
    reader.inflate(data, length, text);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    return 0;
}

std::string FileDataSender::fetchSettings() {
    std::FILE* file = std::fopen(path_.c_str(), "r");
    if (file == nullptr) {
        logDebug("Could not open setting file");
        return std::string();
    }
    std::string text;
    char piece[settingsPieceBytes];
    for (std::size_t got = std::fread(piece, 1, sizeof piece, file); got > 0;
         got = std::fread(piece, 1, sizeof piece, file)) {
        text.append(piece, got);
        // An oversized file yields empty text, not a cut one that would parse wrongly.
        if (text.size() > static_cast<std::size_t>(largestSettingsFile)) {
            text.clear();
            break;
        }
    }
    std::fclose(file);
    return text;
}

} // namespace Metriva
