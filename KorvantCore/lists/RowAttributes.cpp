#include "KorvantCore/lists/RowAttributes.h"

#include "KorvantCore/startup/ObjFileReader.h"

#include <cstring>

XQHRuntimeClass RowAttributes::myXQHRuntimeClass = {&FormatAttributes::myXQHRuntimeClass, 0, 0,
                                                    "RowAttributes", sizeof(RowAttributes)};

const XQHRuntimeClass* RowAttributes::getClass() const {
    return &myXQHRuntimeClass;
}

FormatAttributes* RowAttributes::clone() const {
    return new RowAttributes(*this);
}

const char* RowAttributes::blockKeyword() const {
    return "RowAttr";
}

bool RowAttributes::readKeyword(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "height") != 0)
        return FormatAttributes::readKeyword(reader, keyword);
    reader.consumeKeyword();
    reader.readInt();
    return true;
}
