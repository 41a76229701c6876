#include "KorvantCore/lists/ErrorString.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

XQHRuntimeClass ErrorString::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "ErrorString",
                                                  sizeof(ErrorString)};

namespace {

const char* const suffixes[] = {" : ERROR DATA TYPE!", " : ERROR FORMAT!", " : ERROR VALUE!"};

char* duplicate(const char* text, std::size_t length) {
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

const XQHRuntimeClass* ErrorString::getClass() const {
    return &myXQHRuntimeClass;
}

ErrorString::ErrorString(const char* text, Kind kind) {
    if (!text)
        text = "";
    const char* suffix = suffixes[kind >= dataType && kind <= value ? kind : value];
    std::size_t length = std::strlen(text);
    std::size_t suffixLength = std::strlen(suffix);
    text_ = static_cast<char*>(std::malloc(length + suffixLength + 1));
    if (!text_)
        throw std::bad_alloc();
    std::memcpy(text_, text, length);
    std::memcpy(text_ + length, suffix, suffixLength + 1);
}

ErrorString::ErrorString(const ErrorString& other)
    : Object(other), text_(duplicate(other.text_, std::strlen(other.text_))) {}

ErrorString::~ErrorString() {
    std::free(text_);
}

ErrorString* ErrorString::copy() const {
    return new ErrorString(*this);
}

void ErrorString::printOn1(std::ostream& out) const {
    out << text_;
}

void ErrorString::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::size_t length = std::strlen(text_);
    if (length > size - 1)
        length = size - 1;
    std::memcpy(buffer, text_, length);
    buffer[length] = '\0';
}

std::size_t ErrorString::memUsage() const {
    return std::strlen(text_) + 17;
}
