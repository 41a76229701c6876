// Compressed keyword text in a plain file.
#pragma once

#include "KorvantCore/startup/DataSourceOrSink.h"

#include <cstdio>
#include <filesystem>
#include <memory>

class FileDataSourceOrSink : public DataSourceOrSink {
public:
    // Null with the open status (6 not found, 7 access denied, 1 other) when it cannot be read.
    static std::unique_ptr<FileDataSourceOrSink> openForReading(const std::filesystem::path& path,
                                                                int& status);
    // Creates the file, replacing one of that name; null when that fails.
    static std::unique_ptr<FileDataSourceOrSink> create(const std::filesystem::path& path);
    ~FileDataSourceOrSink() override;

    std::size_t read(std::uint8_t* buffer) override;
    bool write(const std::uint8_t* bytes, std::size_t length) override;
    bool writeTrailer(const std::uint8_t (&crc)[4]) override;
    bool writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t length) override;
    bool close() override;
    std::uint64_t totalSize() const override { return totalSize_; }
    std::uint64_t bytesRead() const override { return bytesRead_; }

private:
    FileDataSourceOrSink(std::FILE* file, std::uint64_t totalSize)
        : file_(file), totalSize_(totalSize) {}

    std::FILE* file_;
    std::uint64_t totalSize_;
    std::uint64_t bytesRead_ = 0;
};
