/*
 * Decodes a block of shared bytes into a header and a list of signal entries without keeping any
 * state. readHeader comes first, because mutexName and readEntries rely on the name length it has
 * checked against the block size. The directory starts right after the mutex name, and its entries
 * have varying lengths, so they can only be read in sequence.
 */
#include "KorvantCore/comm/SimbrookDirectory.h"

#include <cstring>

namespace {

// Copies the bytes because a field may start at any address: the 4-byte field10 lies at offset 10,
// and directory entries follow names of any length.
template <class Value> Value at(const std::uint8_t* block, std::size_t offset) {
    Value value;
    std::memcpy(&value, block + offset, sizeof value); // little-endian like the writer
    return value;
}

} // namespace

bool SimbrookDirectory::readHeader(const std::uint8_t* block, std::size_t size, Header& header) {
    if (!block || size < mutexNameField)
        return false;
    header.dataOffset = at<std::int32_t>(block, dataOffsetField);
    header.version = at<std::uint16_t>(block, versionField);
    header.field10 = at<std::uint32_t>(block, field10);
    header.cycle = at<std::uint16_t>(block, cycleField);
    header.mutexNameLength = block[mutexNameLengthField];
    // A name of 20 bytes needs a block of at least 37. On failure the header is already filled in
    // but must not be used.
    return mutexNameField + header.mutexNameLength <= size;
}

std::string SimbrookDirectory::mutexName(const std::uint8_t* block, const Header& header) {
    return {reinterpret_cast<const char*>(block + mutexNameField), header.mutexNameLength};
}

// Reads without a size check; the block must have passed readHeader.
std::uint16_t SimbrookDirectory::cycle(const std::uint8_t* block) {
    return at<std::uint16_t>(block, cycleField);
}

std::size_t SimbrookDirectory::valueSize(std::int32_t typeCode) {
    switch (typeCode) {
    case 9:
    case 10:
        return 2;
    case 11:
    case 12:
    case 13:
        return 4;
    default:
        return 1;
    }
}

bool SimbrookDirectory::readEntries(const std::uint8_t* block, std::size_t size,
                                    const Header& header, std::vector<Entry>& entries) {
    entries.clear();
    std::size_t position = mutexNameField + header.mutexNameLength;
    const auto dataStart = static_cast<std::int64_t>(header.dataOffset);
    for (;;) {
        if (position >= size)
            return false;
        const std::size_t length = block[position++];
        if (length == 0)
            return true;
        // The 6 bytes after the name are a 4-byte offset, the input flag and the type code. A name
        // of 5 bytes thus makes an entry of 12 with its length byte.
        if (length > longestEntryName || position + length + 6 > size)
            return false;
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(block + position), length);
        position += length;
        entry.offset = at<std::int32_t>(block, position);
        entry.input = block[position + 4] != 0;
        entry.typeCode = block[position + 5];
        position += 6;
        // Added in 64 bits, as two large 32-bit offsets could overflow. An entry outside the block
        // is still listed, with inBlock false, and reading goes on.
        const std::int64_t start = dataStart + entry.offset;
        entry.inBlock = dataStart >= 0 && entry.offset >= 0 &&
                        start + static_cast<std::int64_t>(valueSize(entry.typeCode)) <=
                            static_cast<std::int64_t>(size);
        entries.push_back(std::move(entry));
    }
}
