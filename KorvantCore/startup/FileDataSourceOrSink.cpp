/*
 * Reads and writes a plain file through C stdio behind the DataSourceOrSink interface. The first
 * error sets failed_, after which reads give 0 bytes and writes are refused, so a caller may check
 * the result once at close.
 */
#include "KorvantCore/startup/FileDataSourceOrSink.h"

#include <cerrno>

std::unique_ptr<FileDataSourceOrSink>
FileDataSourceOrSink::openForReading(const std::filesystem::path& path, int& status) {
    // Cleared so that an older error cannot be taken for the reason of this failure.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        status = errno == ENOENT ? 6 : errno == EACCES ? 7 : 1;
        return nullptr;
    }
    std::error_code error;
    std::uint64_t size = std::filesystem::file_size(path, error);
    status = 0;
    // A size that cannot be determined counts as 0 and does not stop the reading.
    return std::unique_ptr<FileDataSourceOrSink>(new FileDataSourceOrSink(file, error ? 0 : size));
}

std::unique_ptr<FileDataSourceOrSink>
FileDataSourceOrSink::create(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    if (!file)
        return nullptr;
    return std::unique_ptr<FileDataSourceOrSink>(new FileDataSourceOrSink(file, 0));
}

FileDataSourceOrSink::~FileDataSourceOrSink() {
    if (file_)
        std::fclose(file_);
}

std::size_t FileDataSourceOrSink::read(std::uint8_t* buffer) {
    if (!file_ || failed_)
        return 0;
    std::size_t count = std::fread(buffer, 1, blockSize, file_);
    // A short count alone is just the end of the file.
    if (count < blockSize && std::ferror(file_))
        failed_ = true;
    bytesRead_ += count;
    return failed_ ? 0 : count;
}

bool FileDataSourceOrSink::write(const std::uint8_t* bytes, std::size_t length) {
    if (!file_ || failed_ || std::fwrite(bytes, 1, length, file_) != length)
        failed_ = true;
    return !failed_;
}

bool FileDataSourceOrSink::writeTrailer(const std::uint8_t (&crc)[4]) {
    return write(crc, sizeof crc);
}

bool FileDataSourceOrSink::writeAt(std::uint64_t offset, const std::uint8_t* bytes,
                                   std::size_t length) {
    // Goes back to the end afterwards, so that later writes append again.
    if (!file_ || failed_ || std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fwrite(bytes, 1, length, file_) != length || std::fseek(file_, 0, SEEK_END) != 0)
        failed_ = true;
    return !failed_;
}

bool FileDataSourceOrSink::close() {
    if (!file_)
        return !failed_;
    // Closing flushes buffered bytes, so a write error may show only here. The handle is gone even
    // on failure and must be cleared, or the destructor would close it again.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}
