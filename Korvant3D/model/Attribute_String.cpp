/*
 * Reads a text in two layers: readOptionalValue tells a quoted text from none, and readValue turns
 * none into an empty text for callers that need a plain string.
 */
#include "Korvant3D/model/Attribute_String.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_String::myClass{&Attribute::myClass, 0, 0, "Attribute_String",
                                          sizeof(Attribute_String)};

namespace {

const MetaClassInitializer attributeStringRecord(&Attribute_String::myClass);

} // namespace

void Attribute_String::writeValue(ObjFileWriter& writer, const std::string& value) {
    // Handed over as a C string, so the text ends at its first zero byte.
    writer.writeString(value.c_str());
}

bool Attribute_String::readValue(ObjFileReader& reader, std::string& value) {
    std::optional<std::string> text;
    if (!readOptionalValue(reader, text))
        return false;
    value = text.value_or("");
    return true;
}

// " 0", or anything that is not a quoted text, is no text.
bool Attribute_String::readOptionalValue(ObjFileReader& reader, std::optional<std::string>& value) {
    const char byte = peekValueByte(reader);
    // Only a missing byte is a failure, and it leaves the value alone; having no text is a
    // successful read.
    if (!byte)
        return false;
    if (byte != '"') {
        // Only a 0 is consumed. Any other unquoted byte stays in the reader for whoever reads
        // next.
        if (byte == '0')
            reader.readChar();
        value.reset();
        return true;
    }
    const char* text = reader.readString();
    value = text ? std::optional<std::string>(text) : std::nullopt;
    return true;
}
