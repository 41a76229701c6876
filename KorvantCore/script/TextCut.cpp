#include "KorvantCore/script/TextCut.h"

#include <vector>

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

TextCut::TextCut(char* buffer, std::size_t size, std::size_t at)
    : buffer_(buffer), size_(size), at_(at < size ? at : size - 1) {
    buffer_[at_] = 0;
}

void TextCut::append(const char* text) {
    if (!text)
        return;
    std::size_t length = cutLength(text, std::strlen(text), room());
    std::memcpy(buffer_ + at_, text, length);
    at_ += length;
    buffer_[at_] = 0;
}

void TextCut::endWith(const char* marker) {
    std::size_t length = std::strlen(marker);
    if (length > size_ - 1)
        length = size_ - 1;
    std::size_t start = size_ - 1 - length;
    if (start > at_)
        start = at_;
    std::memcpy(buffer_ + start, marker, length);
    at_ = start + length;
    buffer_[at_] = 0;
}

std::size_t TextCut::cutLength(const char* text, std::size_t length, std::size_t room) {
    if (length <= room)
        return length;
    std::size_t keep = room;
    // The first byte cut off continues a character: move back once, and once more.
    for (int step = 0; step < 2 && keep > 0 && isContinuation(text[keep]); ++step)
        --keep;
    return keep;
}

char* TextCut::wholeBuffer(std::size_t size) {
    static auto* buffer = new std::vector<char>(firstWholeSize);
    if (buffer->size() < size)
        buffer->resize(size);
    return buffer->data();
}
