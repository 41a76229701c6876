// Workbook streams built record by record, for files that the writer would never make, and
// the compound file that holds one.
#pragma once

#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace WorkbookRecords {

// One record; a length given apart from the data's makes a record that lies about its size.
inline void addRecord(std::vector<unsigned char>& bytes, std::uint16_t id,
                      const std::vector<unsigned char>& data, int length = -1) {
    std::uint16_t n = length < 0 ? static_cast<std::uint16_t>(data.size()) : length;
    bytes.insert(bytes.end(), {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                               static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8)});
    bytes.insert(bytes.end(), data.begin(), data.end());
}

// A BIFF8 BOF of the type: 5 the globals, 0x10 a worksheet.
inline void addBof(std::vector<unsigned char>& bytes, std::uint16_t type) {
    addRecord(
        bytes, 0x0809,
        {0, 6, std::uint8_t(type), std::uint8_t(type >> 8), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

// The BOUNDSHEET of a sheet "S" whose BOF lies at the position.
inline void addSheetS(std::vector<unsigned char>& bytes, std::uint32_t position) {
    addRecord(bytes, 0x0085,
              {std::uint8_t(position), std::uint8_t(position >> 8), std::uint8_t(position >> 16),
               std::uint8_t(position >> 24), 0, 0, 1, 0, 'S'});
}

// A file holding one compound-file stream of the name with the bytes.
inline void writeCompound(const std::filesystem::path& path, const std::string& streamName,
                          const std::vector<unsigned char>& bytes) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
    ASSERT_TRUE(file);
    auto stream = file->root().createStream(streamName, status);
    ASSERT_TRUE(stream);
    stream->write(bytes.data(), bytes.size());
    stream.reset();
    ASSERT_TRUE(file->commit());
}

} // namespace WorkbookRecords
