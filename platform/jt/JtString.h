// The toolkit's text: UTF-16 code units. Narrow texts given to it are UTF-8 (the toolkit runs in
// its UTF-8 mode), so names read from a model keep every character.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class JT_API JtString {
public:
    JtString() = default;
    JtString(const char16_t* text) : text_(text ? text : u"") {}
    JtString(std::u16string text) : text_(std::move(text)) {}
    // UTF-8; a broken sequence stands as U+FFFD.
    JtString(const char* utf8) : JtString(fromUtf8(utf8 ? utf8 : "")) {}
    static JtString fromUtf8(std::string_view utf8);

    // Terminated; valid until the text changes.
    const char16_t* getConstPtr() const { return text_.c_str(); }
    const std::u16string& text() const { return text_; }
    bool isEmpty() const { return text_.empty(); }
    std::int32_t length() const { return static_cast<std::int32_t>(text_.size()); }
    // The same for equal texts, in every run (FNV-1a over the code units).
    std::uint32_t hash() const;
    // Index of the last occurrence of the unit, -1 when absent.
    std::int32_t findLast(char16_t unit) const;
    // At most `count` units from `start`; a negative count takes the rest, a start outside the
    // text gives the empty text.
    JtString subString(std::int32_t start, std::int32_t count = -1) const;
    std::string toUtf8() const;
    // The UTF-8 text cut to at most size - 1 bytes (never inside a character) and terminated;
    // false, with nothing written, for no buffer or a size below 1.
    bool toBuffer(char* buffer, std::int32_t size) const;

    void setString(const char* utf8) { *this = JtString(utf8); }
    void setString(const char16_t* text) { *this = JtString(text); }
    JtString& append(const JtString& other) {
        text_ += other.text_;
        return *this;
    }

    // Paths, with '/' or '\\' between their parts. Keeps the last part.
    JtString& basename();
    // Keeps the folder before the last part: "." when there is none, "/" for a part at the root.
    JtString& dirname();
    // Drops the last part's extension: from its last '.', unless that starts the part.
    JtString& removeExtension();

    friend bool operator==(const JtString&, const JtString&) = default;

private:
    std::u16string text_;
};

namespace Jt {

// The text in the toolkit's 8-bit code page, Latin-1: one byte per character, the byte being
// its code, so that a glyph table of 256 entries draws it. A character beyond the page stands
// as '?'.
JT_API std::string convertToMBCS(const JtString& text);

} // namespace Jt
