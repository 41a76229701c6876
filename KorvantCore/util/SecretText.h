// A text that must not outlive its use, such as a password or the plain source of an encrypted
// method: its bytes are overwritten with zeros before they are freed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string_view>
#include <vector>

class KORVANT_CORE_API SecretText {
public:
    SecretText() = default;
    // `size` zero bytes to be filled; the text ends at the first zero.
    explicit SecretText(std::size_t size);
    explicit SecretText(std::string_view text);
    SecretText(SecretText&& other) noexcept = default;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText();

    char* data() { return bytes_.data(); }
    std::size_t capacity() const { return bytes_.size(); }
    // The text up to its first zero byte.
    const char* c_str() const { return bytes_.empty() ? "" : bytes_.data(); }
    std::string_view view() const { return c_str(); }

    // Overwrites a text of the heap with zeros up to its terminating zero, before it is freed.
    static void wipe(char* text);

private:
    void wipe();

    std::vector<char> bytes_;
};
