// A text on the heap in exactly its own bytes and a terminator, so that the address sanitizer
// reports any read behind the terminator (a literal or a std::string may have room behind it).
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

class ExactText {
public:
    explicit ExactText(std::string_view text) : bytes_(std::make_unique<char[]>(text.size() + 1)) {
        std::memcpy(bytes_.get(), text.data(), text.size());
    }

    char* get() const { return bytes_.get(); }

private:
    std::unique_ptr<char[]> bytes_;
};
