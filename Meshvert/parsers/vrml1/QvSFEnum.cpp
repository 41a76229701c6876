/*
 * Reads an identifier and stores the number at the same index in the enumeration shared with the
 * field table.
 */
#include "Meshvert/parsers/vrml1/QvSFEnum.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

bool QvSFEnum::findEnumValue(QvAtom name, std::int32_t& found) const {
    // Without an enumeration no name is found, so reading such a field fails.
    if (!enumeration_)
        return false;
    for (std::size_t i = 0; i < enumeration_->names.size(); ++i) {
        if (enumeration_->names[i] == name) {
            found = enumeration_->values[i];
            return true;
        }
    }
    return false;
}

bool QvSFEnum::readValue(QvReader& reader) {
    QvAtom name;
    if (!reader.readIdentifier(name))
        return false;
    if (findEnumValue(name, value))
        return true;
    // An unknown name leaves value as it was.
    reader.reportReadError("Unknown QvSFEnum enumeration value \"%s\"", name.text());
    return false;
}

} // namespace meshvert
