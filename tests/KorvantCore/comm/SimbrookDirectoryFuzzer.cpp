// Fuzz target of the reader of a process-simulation block's header and directory: whatever the
// other program wrote, nothing is read outside the block, every entry's name keeps to its
// limit, and an entry said to lie in the block does. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated
// blocks through it.
#include "KorvantCore/comm/SimbrookDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the block's size, so that a read past its end is caught.
    const std::vector<std::uint8_t> block(data, data + size);
    SimbrookDirectory::Header header;
    if (!SimbrookDirectory::readHeader(block.data(), block.size(), header))
        return 0;
    if (SimbrookDirectory::mutexName(block.data(), header).size() != header.mutexNameLength)
        std::abort();
    std::vector<SimbrookDirectory::Entry> entries;
    SimbrookDirectory::readEntries(block.data(), block.size(), header, entries);
    for (const SimbrookDirectory::Entry& entry : entries) {
        if (entry.name.empty() || entry.name.size() > SimbrookDirectory::longestEntryName)
            std::abort();
        if (!entry.inBlock)
            continue;
        const std::int64_t end =
            std::int64_t{header.dataOffset} + entry.offset +
            static_cast<std::int64_t>(SimbrookDirectory::valueSize(entry.typeCode));
        if (header.dataOffset < 0 || entry.offset < 0 || end > std::int64_t(size))
            std::abort();
    }
    return 0;
}
