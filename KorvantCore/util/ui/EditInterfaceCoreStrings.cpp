// The edit interface's operations on the core's strings. The user-interface library declares
// them but does not link the core, so they are defined here, beside the strings they take.
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantUI/framework/EditInterface.h"

#include <string>

void EditInterface::WriteBoxString(const ZYQ_String& utf8) {
    WriteBoxString(utf8.getText());
}

void EditInterface::WriteBoxString(const ZYQ_TableString& name) {
    WriteBoxString(name.getEntry() ? name.getText() : "");
}

void EditInterface::setTextShared(ZYQ_String& utf8, std::uint8_t kind) {
    SetChangeFlag(kind != 0);
    WriteBoxString(utf8);
    utf8 = ZYQ_String();
}

ZYQ_String& EditInterface::ReadBoxString(ZYQ_String& utf8) {
    std::string text;
    utf8.assign(ReadBoxString(text).c_str());
    return utf8;
}

void EditInterface::ReadBoxTrimmedString(ZYQ_String& utf8) {
    std::string text;
    ReadBoxTrimmedString(text);
    utf8.assign(text.c_str());
}

void EditInterface::ReadChBoxTrimmedString(ZYQ_String& utf8, bool& changed) {
    changed = GetChangeFlag();
    ReadBoxTrimmedString(utf8);
}
