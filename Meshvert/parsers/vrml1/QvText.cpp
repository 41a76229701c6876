/*
 * Stores a zero-terminated text in inline_ or in a buffer owned by heap_, with data_ pointing at
 * whichever is in use. assign picks the buffer by length, while append first makes room through
 * reserve. Both copy a source that lies in the text's own characters before they touch a buffer.
 */
#include "Meshvert/parsers/vrml1/QvText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace meshvert {

QvText::QvText() = default;

QvText::QvText(const QvText& other) {
    assign(other.view());
}

QvText& QvText::operator=(const QvText& other) {
    // Self-assignment arrives as a source inside our own characters, so assign copies it first.
    assign(other.view());
    return *this;
}

void QvText::useHeap(std::size_t size) {
    auto buffer = std::make_unique<char[]>(size);
    // Copied before heap_ is replaced, since data_ may point into the old buffer; the 1 adds the
    // terminator.
    std::memcpy(buffer.get(), data_, length_ + 1);
    heap_ = std::move(buffer);
    heapSize_ = size;
    data_ = heap_.get();
}

void QvText::assign(std::string_view text) {
    // A source inside our own characters would be overwritten while it is copied.
    if (text.data() >= data_ && text.data() < data_ + length_ + 1) {
        const std::string copy(text);
        assign(copy);
        return;
    }
    const std::size_t length = text.size();
    if (length + 1 <= inlineCapacity - 1) {
        heap_.reset();
        heapSize_ = 0;
        data_ = inline_;
    } else if (!heap_ || heapSize_ < length + 1) {
        heap_ = std::make_unique<char[]>(length + 1);
        heapSize_ = length + 1;
        data_ = heap_.get();
    }
    std::memcpy(data_, text.data(), length);
    data_[length] = '\0';
    length_ = length;
}

void QvText::reserve(std::size_t additional) {
    // With 30 characters held, one more needs 32 bytes and moves the text to a heap buffer of 32;
    // the next makes it 64.
    const std::size_t needed = length_ + additional + 1;
    if (usesInlineBuffer() ? needed < inlineCapacity : heapSize_ >= needed)
        return;
    // Doubling: a text appended in pieces is copied a few times, not once per piece.
    useHeap(std::max(needed, 2 * heapSize_));
}

void QvText::append(std::string_view text) {
    if (text.data() >= data_ && text.data() < data_ + length_ + 1) {
        const std::string copy(text);
        append(copy);
        return;
    }
    reserve(text.size());
    std::memcpy(data_ + length_, text.data(), text.size());
    length_ += text.size();
    data_[length_] = '\0';
}

void QvText::clear() {
    heap_.reset();
    heapSize_ = 0;
    data_ = inline_;
    data_[0] = '\0';
    length_ = 0;
}

} // namespace meshvert
