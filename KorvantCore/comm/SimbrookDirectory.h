// The header and the signal directory of a process-simulation block, read from the mapped
// bytes. The other program writes the block; its size is the mapping's, so every field and
// every entry is read only where it lies inside the block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KORVANT_CORE_API SimbrookDirectory {
public:
    // Offsets of the header's fields.
    static constexpr std::size_t dataOffsetField = 4;
    static constexpr std::size_t versionField = 8;
    static constexpr std::size_t field10 = 10;
    static constexpr std::size_t cycleField = 14;
    static constexpr std::size_t mutexNameLengthField = 16;
    static constexpr std::size_t mutexNameField = 17;
    static constexpr std::size_t longestMutexName = 199;
    static constexpr std::size_t longestEntryName = 79;
    // The newest layout this side reads without a warning.
    static constexpr std::uint16_t newestVersion = 1;

    struct Header {
        std::int32_t dataOffset = 0;
        std::uint16_t version = 0;
        std::uint32_t field10 = 0;
        std::uint16_t cycle = 0;
        std::uint8_t mutexNameLength = 0;
    };

    struct Entry {
        std::string name;
        std::int32_t offset = 0;
        bool input = false;
        std::uint8_t typeCode = 0;
        // Whether the value of the type at the offset lies inside the block.
        bool inBlock = false;
    };

    // False when the block is too small for the header and its mutex name.
    static bool readHeader(const std::uint8_t* block, std::size_t size, Header& header);
    static std::string mutexName(const std::uint8_t* block, const Header& header);
    static std::uint16_t cycle(const std::uint8_t* block);
    // The entries up to the terminating length byte; false when the directory runs past the
    // end of the block or an entry's name is longer than 79 bytes (the entries before it are
    // kept).
    static bool readEntries(const std::uint8_t* block, std::size_t size, const Header& header,
                            std::vector<Entry>& entries);
    // The bytes a value of the type code takes in the data area.
    static std::size_t valueSize(std::int32_t typeCode);
};
