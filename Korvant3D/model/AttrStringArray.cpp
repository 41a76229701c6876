/*
 * Writes a list of texts as its count and one string per line, reads it back in the same order,
 * and filters an own list by a list of allowed names. The filter works on a copy and stores it
 * through set only when something was dropped.
 */
#include "Korvant3D/model/AttrStringArray.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

XQHRuntimeClass AttrStringArray::myClass{&Attribute::myClass, 0, 0, "AttrStringArray",
                                         sizeof(AttrStringArray)};

namespace {

const MetaClassInitializer attrStringArrayRecord(&AttrStringArray::myClass);

} // namespace

void AttrStringArray::writeValue(ObjFileWriter& writer, const std::vector<std::string>& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (const std::string& item : value) {
        writer.writeRaw("\n", 1);
        writer.writeString(item.c_str());
    }
}

bool AttrStringArray::readValue(ObjFileReader& reader, std::vector<std::string>& value) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    value.assign(std::size_t(count), {});
    for (std::string& item : value)
        if (!Attribute_String::readValue(reader, item))
            return false;
    return true;
}

bool AttrStringArray::retainNames(const std::vector<std::string>& names) {
    if (!hasFlag(owned))
        return false;
    std::vector<std::string> kept = value();
    bool dropped = false;
    // Runs from the back so that erasing an entry moves only entries already checked; the body
    // never sees a wrapped index, as the test fails at 0. {a, b, c} filtered by {b} drops c, keeps
    // b, drops a.
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (std::find(names.begin(), names.end(), kept[i]) == names.end()) {
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    if (dropped)
        set(kept);
    return dropped;
}
