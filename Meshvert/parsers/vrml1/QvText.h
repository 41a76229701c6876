// A text of the VRML 1.0 reader that keeps up to 30 characters in a buffer of its own, so the
// short names and words of a file need no heap allocation; longer texts get a heap buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace meshvert {

class QvText {
public:
    static constexpr std::size_t inlineCapacity = 32;

    QvText();
    QvText(const QvText& other);
    QvText& operator=(const QvText& other);

    void assign(std::string_view text);
    void append(std::string_view text);
    // Room for that many more characters behind the current end.
    void reserve(std::size_t additional);
    // Empties the text and gives a heap buffer back.
    void clear();

    bool equals(std::string_view text) const { return view() == text; }
    bool differs(std::string_view text) const { return view() != text; }

    const char* c_str() const { return data_; }
    std::string_view view() const { return {data_, length_}; }
    std::size_t length() const { return length_; }
    bool usesInlineBuffer() const { return data_ == inline_; }

private:
    void useHeap(std::size_t size);

    char inline_[inlineCapacity] = {};
    std::unique_ptr<char[]> heap_;
    std::size_t heapSize_ = 0;
    char* data_ = inline_;
    std::size_t length_ = 0;
};

} // namespace meshvert
