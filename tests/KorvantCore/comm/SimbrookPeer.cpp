/*
 * Assembles a byte image of the block, namely a 17-byte header, the mutex name, one record per
 * signal and a zero length byte as end mark, and copies it into shared memory in one go. The block
 * has to be made by create() before cycle(), nextCycle() or the data accessors are used, since
 * they work directly on its bytes.
 */
#include "tests/KorvantCore/comm/SimbrookPeer.h"

#include <unistd.h>

// The process id keeps parallel test processes apart, the counter the calls within one: stem "a"
// in process 42 first gives "Local\simbrook-a-42-1".
std::string SimbrookPeer::uniqueName(const char* stem) {
    static int serial = 0;
    return std::string("Local\\simbrook-") + stem + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(++serial);
}

bool SimbrookPeer::create(const std::string& name, const Layout& layout) {
    mutexName_ = layout.mutexName ? layout.mutexName : name + "-mutex";
    std::vector<std::uint8_t> header(17, 0);
    std::memcpy(header.data() + 8, &layout.version, 2);
    const std::uint32_t field10 = 0x01020304;
    std::memcpy(header.data() + 10, &field10, 4);
    header[16] = static_cast<std::uint8_t>(mutexName_.size());
    header.insert(header.end(), mutexName_.begin(), mutexName_.end());
    for (const Signal& signal : layout.signals) {
        header.push_back(static_cast<std::uint8_t>(signal.name.size()));
        header.insert(header.end(), signal.name.begin(), signal.name.end());
        const auto* offset = reinterpret_cast<const std::uint8_t*>(&signal.offset);
        header.insert(header.end(), offset, offset + 4);
        header.push_back(signal.input ? 1 : 0);
        header.push_back(signal.typeCode);
    }
    header.push_back(0);
    header.resize(header.size() - std::min(layout.cutShort, header.size()));
    // Taken after the cut. A 10-byte mutex name and one signal "Run" give 17 + 10 + 10 + 1 = 38.
    dataOffset_ =
        layout.dataOffset >= 0 ? static_cast<std::size_t>(layout.dataOffset) : header.size();
    const std::int32_t dataOffset = static_cast<std::int32_t>(dataOffset_);
    // A cut may leave too few bytes to hold the offset field.
    if (header.size() >= 8)
        std::memcpy(header.data() + 4, &dataOffset, 4);
    std::size_t size =
        layout.cutShort ? header.size() : std::max(header.size(), dataOffset_ + layout.dataSize);
    if (layout.blockSize)
        size = std::max(header.size(), layout.blockSize);
    if (!block_.create(name, size))
        return false;
    std::memcpy(block_.data(), header.data(), header.size());
    return !layout.makesMutex || mutexName_.empty() || mutex_.create(mutexName_);
}

void SimbrookPeer::close() {
    mutex_.close();
    block_.close();
}

std::uint16_t SimbrookPeer::cycle() const {
    std::uint16_t value;
    std::memcpy(&value, block_.data() + 14, 2);
    return value;
}

void SimbrookPeer::nextCycle() {
    // The cast wraps 65535 round to 0.
    const auto value = static_cast<std::uint16_t>(cycle() + 1);
    std::memcpy(block_.data() + 14, &value, 2);
}
