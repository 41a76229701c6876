/*
 * Holds a link as an optional path text and turns it into an object only in resolve, starting from
 * the owner. No pointer to the target is kept, so nothing here has to be updated when the target
 * goes away. Assigning from an Attribute_String takes its text as the path.
 */
#include "Korvant3D/model/Attribute_ObjectLink.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_ObjectLink::myClass{&Attribute::myClass, 0, 0, "Attribute_ObjectLink",
                                              sizeof(Attribute_ObjectLink)};

namespace {

const MetaClassInitializer attributeObjectLinkRecord(&Attribute_ObjectLink::myClass);

} // namespace

void Attribute_ObjectLink::writeValue(ObjFileWriter& writer,
                                      const std::optional<std::string>& value) {
    writer.writeString(value ? value->c_str() : nullptr);
}

bool Attribute_ObjectLink::readValue(ObjFileReader& reader, std::optional<std::string>& value) {
    const char byte = peekValueByte(reader);
    // No byte to look at is the failure case, and the earlier path stays.
    if (!byte)
        return false;
    value.reset();
    if (byte != '"') {
        // The 0 is consumed so that the next read starts behind it. Another unquoted byte is left
        // in the reader, and the link still counts as read, without a path.
        if (byte == '0')
            reader.readChar();
        return true;
    }
    if (const char* text = reader.readString())
        value = text;
    return true;
}

GraphObject* Attribute_ObjectLink::resolve() const {
    // Null as well when the attribute has no owner to start the search from.
    return value() && owner() ? owner()->findByPath(value()->c_str()) : nullptr;
}

void Attribute_ObjectLink::assignFrom(const Attribute& other) {
    if (other.getMetaClass() == &Attribute_String::myClass)
        set(static_cast<const Attribute_String&>(other).value());
    else
        ValueAttribute::assignFrom(other);
}
