#pragma once

#include <cstddef>
#include <string>

namespace meshvert {

// A character buffer that doubles its capacity when full: the recorded body of a prototype or
// the text of a script.
class GrowableText {
public:
    static constexpr std::size_t kInitialCapacity = 512;

    GrowableText() { text_.reserve(capacity_); }

    void append(char character) {
        if (text_.size() == capacity_) {
            capacity_ *= 2;
            text_.reserve(capacity_);
        }
        text_.push_back(character);
    }
    const std::string& text() const { return text_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t length() const { return text_.size(); }

private:
    std::string text_;
    std::size_t capacity_ = kInitialCapacity;
};

} // namespace meshvert
