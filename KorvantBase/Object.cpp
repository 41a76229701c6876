/*
 * Supplies the defaults that derived classes inherit. The printing functions all lead to printOn1,
 * so a class that overrides it changes its stream, narrow and wide output together. The buffer
 * functions write nothing at size zero and otherwise cut the text and terminate it.
 */
#include "KorvantBase/Object.h"

#include "KorvantBase/TextConversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

std::int32_t uniqueClassIdCounter = 2;

XQHRuntimeClass Object::myXQHRuntimeClass = {nullptr, 0, 0, "Object", sizeof(Object)};

const XQHRuntimeClass* Object::getClass() const {
    return &myXQHRuntimeClass;
}

// A class that does not override this yields null, so callers must test the result.
Object* Object::copy() const {
    return nullptr;
}

void Object::printOn1(std::ostream& out) const {
    out << getClassName();
}

void Object::printOn2(char* buffer, std::size_t size) const {
    // size - 1 would wrap around for zero.
    if (size == 0)
        return;
    std::ostringstream text;
    printOn1(text);
    std::string printed = std::move(text).str();
    std::size_t length = std::min(printed.size(), size - 1);
    std::memcpy(buffer, printed.data(), length);
    buffer[length] = '\0';
    buffer[size - 1] = '\0';
}

void Object::printOn2(char16_t* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::string narrow(2 * size, '\0');
    printOn2(narrow.data(), narrow.size());
    const char16_t* wide = BaseDLL::ConvertToUnicode(narrow.c_str());
    std::size_t length = 0;
    // Leaves room for the terminator: at most size - 1 units are copied.
    while (length + 1 < size && wide[length]) {
        buffer[length] = wide[length];
        ++length;
    }
    buffer[length] = u'\0';
    buffer[size - 1] = u'\0';
}

std::size_t Object::memUsage() const {
    return getClass()->size;
}

void Object::NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) {}

void Object::printDoubleOn(char* buffer, std::size_t size, double value) {
    if (size == 0)
        return;
    // The longest number, such as -1.23456789012345e-100, has 22 characters, so 23 bytes always
    // hold it with its terminator. Smaller buffers get a cut copy: 3.14159 in 5 bytes becomes
    // "3.14".
    if (size > 22) {
        std::snprintf(buffer, size, "%.15g", value);
        return;
    }
    char temporary[32];
    std::snprintf(temporary, sizeof temporary, "%.15g", value);
    std::size_t length = std::min(std::strlen(temporary), size - 1);
    std::memcpy(buffer, temporary, length);
    buffer[length] = '\0';
}

void Object::printDoubleOn(char16_t* buffer, std::size_t size, double value) {
    if (size == 0)
        return;
    char narrow[24];
    std::snprintf(narrow, sizeof narrow, "%.15g", value);
    std::size_t length = std::min(std::strlen(narrow), size - 1);
    // The printed characters are ASCII, so widening them one by one is enough.
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<unsigned char>(narrow[i]);
    buffer[length] = u'\0';
}

std::ostream& operator<<(std::ostream& out, const Object& object) {
    object.printOn1(out);
    return out;
}
