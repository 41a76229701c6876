#include "KorvantCore/lists/Row0Attributes.h"

#include "KorvantCore/startup/ObjFileReader.h"

#include <cstring>

XQHRuntimeClass Row0Attributes::myXQHRuntimeClass = {&DataTypeAttributes::myXQHRuntimeClass, 0, 0,
                                                     "Row0Attributes", sizeof(Row0Attributes)};

const XQHRuntimeClass* Row0Attributes::getClass() const {
    return &myXQHRuntimeClass;
}

FormatAttributes* Row0Attributes::clone() const {
    return new Row0Attributes(*this);
}

const char* Row0Attributes::blockKeyword() const {
    return "Row0Attr";
}

bool Row0Attributes::readKeyword(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "rowHeight") != 0)
        return DataTypeAttributes::readKeyword(reader, keyword);
    reader.consumeKeyword();
    reader.readInt();
    return true;
}
