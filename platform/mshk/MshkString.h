// The toolkit interface's text: 16-bit code units. Narrow texts given to it are UTF-8.
#pragma once

#include "platform/jt/JtString.h"
#include "platform/mshk/MshkExport.h"

#include <cstdint>

class MSHK_API MshkString {
public:
    MshkString() = default;
    MshkString(const char* utf8) : text_(utf8) {}
    MshkString(const char16_t* text) : text_(text) {}
    MshkString(const unsigned short* text) : text_(reinterpret_cast<const char16_t*>(text)) {}
    explicit MshkString(JtString text) : text_(std::move(text)) {}

    // 1 on success (null sets the empty text).
    int setString(const char* utf8);
    int setString(const char16_t* text);
    std::int32_t length() const { return text_.length(); }
    bool isEmpty() const { return text_.isEmpty(); }
    // A new terminated copy of the units and their count; the caller gives the copy back with
    // MshkEntityFactory::deleteMemory. 1 on success, 0 (and null) when memory is out.
    int getString(char16_t*& text, std::int32_t& length) const;

    const JtString& jtString() const { return text_; }
    std::string toUtf8() const { return text_.toUtf8(); }
    friend bool operator==(const MshkString&, const MshkString&) = default;

private:
    JtString text_;
};
