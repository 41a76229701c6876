// The process-simulation program's side of a coupling, played in the test process: it makes the
// named block with its header, mutex name and directory, and the named mutex, and reads and
// writes the data area and the cycle counter as the program would.
#pragma once

#include "platform/sharedmemory/NamedMutex.h"
#include "platform/sharedmemory/SharedMemoryBlock.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class SimbrookPeer {
public:
    struct Signal {
        std::string name;
        std::int32_t offset;
        bool input;
        std::uint8_t typeCode;
    };
    struct Layout {
        std::vector<Signal> signals;
        std::uint16_t version = 1;
        // Null: the mutex is named after the block; empty: no directory at all.
        const char* mutexName = nullptr;
        std::size_t dataSize = 64;
        // Whether the peer makes the mutex the header names.
        bool makesMutex = true;
        // The block ends this many bytes before the end of its directory (cut short).
        std::size_t cutShort = 0;
        std::int32_t dataOffset = -1; // -1: behind the directory
        // 0: as large as the directory and the data area need.
        std::size_t blockSize = 0;
    };

    // A block name of its own per test process and stem.
    static std::string uniqueName(const char* stem);

    // False with the system's reason in the test's output when the block cannot be made.
    bool create(const std::string& name, const Layout& layout);
    void close();

    std::uint8_t* data() const { return block_.data() + dataOffset_; }
    std::uint16_t cycle() const;
    void nextCycle();
    template <class Bits> void put(std::int32_t offset, Bits bits) {
        std::memcpy(data() + offset, &bits, sizeof bits);
    }
    template <class Bits> Bits get(std::int32_t offset) const {
        Bits bits;
        std::memcpy(&bits, data() + offset, sizeof bits);
        return bits;
    }
    const std::string& mutexName() const { return mutexName_; }

private:
    SharedMemoryBlock block_;
    NamedMutex mutex_;
    std::string mutexName_;
    std::size_t dataOffset_ = 0;
};
