// The attribute kind of a UTF-8 text (the name).
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <optional>
#include <string>

class KORVANT_3D_API Attribute_String final : public ValueAttribute<Attribute_String, std::string> {
public:
    static XQHRuntimeClass myClass;
    static std::string defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::string& value);
    static bool readValue(ObjFileReader& reader, std::string& value);
    // The same, with none for what is not a quoted text.
    static bool readOptionalValue(ObjFileReader& reader, std::optional<std::string>& value);

    static std::size_t valueHeapSize(const std::string& value) {
        // The text with its count word and terminator.
        return sizeof(value) + (value.empty() ? 0 : value.size() + sizeof(std::int32_t) + 1);
    }

    using ValueAttribute::ValueAttribute;
    // The text cut to `length` bytes when it is longer, so a caller may keep a prefix.
    void setText(std::size_t length, const std::string& text, const void* source = nullptr) {
        set(text.substr(0, length), source);
    }
};
