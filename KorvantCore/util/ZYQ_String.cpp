#include "KorvantCore/util/ZYQ_String.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace {

constexpr std::size_t countSize = sizeof(std::int32_t);
constexpr std::size_t formatBufferSize = 32768;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Encodes `units` UTF-16 units as UTF-8 into `out` and answers the bytes written; with a null
// `out` it only counts them. A surrogate without its partner becomes U+FFFD.
std::size_t encodeUtf8(const char16_t* text, std::size_t units, char* out) {
    std::size_t bytes = 0;
    auto put = [&](std::uint32_t value) {
        if (out)
            out[bytes] = static_cast<char>(value);
        ++bytes;
    };
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t code = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < units && isLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

} // namespace

std::byte* ZYQ_String::allocateBlock(std::size_t length) {
    auto* block = static_cast<std::byte*>(BaseDLL::FastMalloc(countSize + length + 1));
    ::new (block) std::int32_t(1);
    return block;
}

std::int32_t& ZYQ_String::countOf(std::byte* block) {
    return *std::launder(reinterpret_cast<std::int32_t*>(block));
}

char* ZYQ_String::textOf(std::byte* block) {
    return reinterpret_cast<char*>(block + countSize);
}

void ZYQ_String::adopt(std::byte* block) noexcept {
    release();
    block_ = block;
}

void ZYQ_String::release() noexcept {
    if (block_ && --countOf(block_) == 0)
        BaseDLL::FastFree(block_);
    block_ = nullptr;
}

ZYQ_String::ZYQ_String(const char* text) {
    if (!text)
        return;
    std::size_t length = std::strlen(text);
    block_ = allocateBlock(length);
    std::memcpy(textOf(block_), text, length + 1);
}

ZYQ_String::ZYQ_String(const ZYQ_String& other) noexcept : block_(other.block_) {
    if (block_)
        ++countOf(block_);
}

ZYQ_String& ZYQ_String::operator=(const ZYQ_String& other) noexcept {
    share(other);
    return *this;
}

ZYQ_String& ZYQ_String::operator=(ZYQ_String&& other) noexcept {
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

const ZYQ_String& ZYQ_String::theEmptyString() {
    static const ZYQ_String empty("");
    return empty;
}

void ZYQ_String::assign(const char* text) {
    // Copy first: the text may lie in the block that is being dropped.
    *this = ZYQ_String(text);
}

void ZYQ_String::share(const ZYQ_String& other) noexcept {
    if (block_ == other.block_)
        return;
    std::byte* taken = other.block_;
    if (taken)
        ++countOf(taken);
    release();
    block_ = taken;
}

void ZYQ_String::append(const char* text) {
    if (!text)
        return;
    std::size_t added = std::strlen(text);
    std::size_t old = block_ ? std::strlen(textOf(block_)) : 0;
    if (block_ && countOf(block_) > 1) {
        std::byte* own = allocateBlock(old + added);
        std::memcpy(textOf(own), textOf(block_), old);
        std::memcpy(textOf(own) + old, text, added + 1);
        adopt(own);
        return;
    }
    // Appending the string to itself: the text moves with the block.
    std::less_equal<const char*> notAfter;
    bool inOwnBlock =
        block_ && notAfter(textOf(block_), text) && notAfter(text, textOf(block_) + old);
    std::size_t offset = inOwnBlock ? static_cast<std::size_t>(text - textOf(block_)) : 0;
    std::byte* grown =
        block_ ? static_cast<std::byte*>(BaseDLL::FastRealloc1(block_, countSize + old + added + 1))
               : allocateBlock(added);
    const char* source = inOwnBlock ? textOf(grown) + offset : text;
    std::memcpy(textOf(grown) + old, source, added);
    textOf(grown)[old + added] = '\0';
    block_ = grown;
}

void ZYQ_String::format(const char* format, ...) {
    char buffer[formatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, arguments) < 0)
        buffer[0] = '\0';
    va_end(arguments);
    assign(buffer);
}

int ZYQ_String::find(char character, int from) const {
    int length = getLength();
    from = std::max(from, 0);
    if (from >= length)
        return -1;
    const char* text = textOf(block_);
    const void* hit = std::memchr(text + from, character, static_cast<std::size_t>(length - from));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - text) : -1;
}

ZYQ_String ZYQ_String::mid(int start, int count) const {
    int length = getLength();
    start = std::clamp(start, 0, length);
    int rest = length - start;
    if (count < 0 || count > rest)
        count = rest;
    ZYQ_String result;
    if (count < 1)
        return result;
    std::byte* block = allocateBlock(static_cast<std::size_t>(count));
    std::memcpy(textOf(block), getText() + start, static_cast<std::size_t>(count));
    textOf(block)[count] = '\0';
    result.adopt(block);
    return result;
}

std::size_t ZYQ_String::memUsage() const {
    return block_ ? countSize + 1 + static_cast<std::size_t>(getLength()) : 0;
}

const char* ZYQ_String::getText() const {
    return block_ ? textOf(block_) : "";
}

int ZYQ_String::getLength() const {
    return block_ ? static_cast<int>(std::strlen(textOf(block_))) : 0;
}

std::int32_t ZYQ_String::getRefCount() const {
    return block_ ? countOf(block_) : 0;
}

ZYQ_String operator+(const ZYQ_String& left, const char* right) {
    std::size_t leftLength = static_cast<std::size_t>(left.getLength());
    std::size_t rightLength = right ? std::strlen(right) : 0;
    std::byte* block = ZYQ_String::allocateBlock(leftLength + rightLength);
    char* text = ZYQ_String::textOf(block);
    std::memcpy(text, left.getText(), leftLength);
    if (right)
        std::memcpy(text + leftLength, right, rightLength);
    text[leftLength + rightLength] = '\0';
    ZYQ_String result;
    result.adopt(block);
    return result;
}

void wideToUtf8String(ZYQ_String& out, const char16_t* text, int length) {
    if (!text || length == 0) {
        out.release();
        return;
    }
    std::size_t units =
        length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(length);
    std::byte* block = ZYQ_String::allocateBlock(encodeUtf8(text, units, nullptr));
    std::size_t bytes = encodeUtf8(text, units, ZYQ_String::textOf(block));
    ZYQ_String::textOf(block)[bytes] = '\0';
    out.adopt(block);
}
