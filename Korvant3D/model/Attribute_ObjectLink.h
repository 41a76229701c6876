// The attribute kind of a link to another 3D object by its path, looked up at each use, so that
// the link follows renames and survives the object's deletion as an unresolved path.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <optional>
#include <string>

class KORVANT_3D_API Attribute_ObjectLink final
    : public ValueAttribute<Attribute_ObjectLink, std::optional<std::string>> {
public:
    static XQHRuntimeClass myClass;
    static std::optional<std::string> defaultValue() { return std::nullopt; }
    // The path as a text, " 0" without one.
    static void writeValue(ObjFileWriter& writer, const std::optional<std::string>& value);
    static bool readValue(ObjFileReader& reader, std::optional<std::string>& value);
    static std::size_t valueHeapSize(const std::optional<std::string>& value) {
        return sizeof(value) + (value ? value->size() : 0);
    }

    using ValueAttribute::ValueAttribute;

    void setPath(const std::string& path) { set(path); }
    // The object the path leads to from the owner; none without a path.
    GraphObject* resolve() const;
    // Also from a text, as older blocks stored the link.
    void assignFrom(const Attribute& other) override;
};
