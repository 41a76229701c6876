// Growable character buffer on the C run-time heap for long texts such as HTML pages. The text
// is kept without terminator; terminate() writes it. The length stays below the capacity.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API CharBuffer {
public:
    // Capacity: the text's length plus 24. A null text counts as "".
    explicit CharBuffer(const char* text);
    CharBuffer(const CharBuffer&) = delete;
    CharBuffer& operator=(const CharBuffer&) = delete;
    CharBuffer(CharBuffer&& other) noexcept;
    CharBuffer& operator=(CharBuffer&& other) noexcept;
    ~CharBuffer() { freeFirstField(); }

    // When the text does not fit, the capacity becomes its length plus twice the old capacity.
    void append(const char* text);
    // Writes the terminating zero behind the content and answers the text.
    char* terminate();

    const char* getData() const { return data_; }
    std::uint64_t getLength() const { return length_; }
    std::uint64_t getCapacity() const { return capacity_; }

private:
    void freeFirstField() noexcept;

    char* data_;
    std::uint64_t length_;
    std::uint64_t capacity_;
};
