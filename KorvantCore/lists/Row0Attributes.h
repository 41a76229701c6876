// The format of the column-index row (row 0): its data type is the type of the column names.
// Older files give the row a height, which is read and dropped.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/DataTypeAttributes.h"

class KORVANT_CORE_API Row0Attributes : public DataTypeAttributes {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    Row0Attributes() = default;
    Row0Attributes(const Row0Attributes&) = default;

    const XQHRuntimeClass* getClass() const override;
    FormatAttributes* clone() const override;

protected:
    const char* blockKeyword() const override;
    bool readKeyword(ObjFileReader& reader, const char* keyword) override;
};
