// One named value of an enumeration. The names come from the field table of the node class and
// are shared with it; a field created from a type name knows none.
#pragma once

#include "Meshvert/parsers/vrml1/QvEnumType.h"
#include "Meshvert/parsers/vrml1/QvSField.h"

#include <cstdint>

namespace meshvert {

class QvSFEnum : public QvSField {
public:
    bool readValue(QvReader& reader) override;

    void setEnumeration(const QvEnumType* enumeration) { enumeration_ = enumeration; }
    // The value of the first entry of that name.
    bool findEnumValue(QvAtom name, std::int32_t& value) const;

    std::int32_t value = 0;

private:
    const QvEnumType* enumeration_ = nullptr;
};

} // namespace meshvert
