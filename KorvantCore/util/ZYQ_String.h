// Reference-counted UTF-8 string that the core, the user interface and the 3D engine pass to
// one another. The block lies on the shared fast heap, so any library may drop the last
// reference. A shared block is never changed: writers copy it first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API ZYQ_String {
public:
    ZYQ_String() noexcept = default;
    // A null text gives the null string.
    explicit ZYQ_String(const char* text);
    ZYQ_String(const ZYQ_String& other) noexcept;
    ZYQ_String(ZYQ_String&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    ZYQ_String& operator=(const ZYQ_String& other) noexcept;
    ZYQ_String& operator=(ZYQ_String&& other) noexcept;
    ~ZYQ_String() { release(); }

    // The one shared "" that operations yielding an empty value hand out.
    static const ZYQ_String& theEmptyString();

    void assign(const char* text);
    void share(const ZYQ_String& other) noexcept;
    // A null text changes nothing.
    void append(const char* text);
    // printf-style; output beyond 32767 bytes is cut.
    void format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Index of the first `character` at or after `from`; -1 when none.
    int find(char character, int from = 0) const;
    // Bytes from `start` (clamped to the text); a negative count, or one past the end, takes
    // the rest; fewer than one byte gives the null string.
    ZYQ_String mid(int start, int count = -1) const;
    // Bytes the block occupies; 0 for the null string.
    std::size_t memUsage() const;

    bool isNull() const { return block_ == nullptr; }
    // The text; the null string reads as "".
    const char* getText() const;
    int getLength() const;
    // Holders of the block; 0 for the null string.
    std::int32_t getRefCount() const;

private:
    friend KORVANT_CORE_API ZYQ_String operator+(const ZYQ_String& left, const char* right);
    friend KORVANT_CORE_API void wideToUtf8String(ZYQ_String& out, const char16_t* text,
                                                  int length);

    // A new block of count 1 with room for `length` bytes and a terminator.
    static std::byte* allocateBlock(std::size_t length);
    static std::int32_t& countOf(std::byte* block);
    static char* textOf(std::byte* block);
    // Takes over a block that the caller has filled.
    void adopt(std::byte* block) noexcept;
    void release() noexcept;

    // A 32-bit reference count followed by the text and its terminator.
    std::byte* block_ = nullptr;
};

// A new string of both texts; the null string and a null text count as "".
KORVANT_CORE_API ZYQ_String operator+(const ZYQ_String& left, const char* right);

// UTF-16 to UTF-8; a length of -1 converts up to the terminator. When no byte results (an
// explicit length of 0, or no text) `out` becomes the null string.
KORVANT_CORE_API void wideToUtf8String(ZYQ_String& out, const char16_t* text, int length = -1);
