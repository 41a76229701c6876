// A named shared-memory block that another program made: opened by its name, mapped whole for
// reading and writing. The creating side (the other program, or a test playing it) makes and
// finally removes the name. A block lives while any process keeps it mapped.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KORVANT_PLATFORM_API SharedMemoryBlock {
public:
    SharedMemoryBlock() = default;
    ~SharedMemoryBlock();
    SharedMemoryBlock(const SharedMemoryBlock&) = delete;
    SharedMemoryBlock& operator=(const SharedMemoryBlock&) = delete;

    // Opens the block of the name; false with the system's error code when there is none.
    bool open(const std::string& name);
    // Maps the opened block whole; false with the error code (an empty block cannot be mapped).
    bool map();
    // Makes a new block of the size, filled with zeros, and maps it; false when the name is
    // taken or the system refuses. The maker removes the name when it closes the block.
    bool create(const std::string& name, std::size_t size);
    // Unmaps the view and closes the block; nothing when it is closed.
    void close();

    bool isOpen() const { return descriptor_ >= 0; }
    std::uint8_t* data() const { return view_; }
    std::size_t size() const { return size_; }
    int error() const { return error_; }

    // The system's text for an error code.
    static std::string errorText(int code);

private:
    bool fail();

    int descriptor_ = -1;
    std::uint8_t* view_ = nullptr;
    std::size_t size_ = 0;
    int error_ = 0;
    std::string createdName_;
};
