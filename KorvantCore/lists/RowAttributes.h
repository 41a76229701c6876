// The format of one data row, kept in the row table, indexed by row. Older files give rows a
// height, which is read and dropped.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/FormatAttributes.h"

class KORVANT_CORE_API RowAttributes : public FormatAttributes {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    RowAttributes() = default;
    RowAttributes(const RowAttributes&) = default;

    const XQHRuntimeClass* getClass() const override;
    FormatAttributes* clone() const override;

protected:
    const char* blockKeyword() const override;
    bool readKeyword(ObjFileReader& reader, const char* keyword) override;
};
