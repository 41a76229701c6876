// The format of one cell, kept in its column's table of the field array, indexed by row.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/FormatAttributes.h"

class KORVANT_CORE_API FieldAttributes : public FormatAttributes {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    FieldAttributes() = default;
    FieldAttributes(const FieldAttributes&) = default;

    const XQHRuntimeClass* getClass() const override;
    FormatAttributes* clone() const override;

protected:
    const char* blockKeyword() const override;
};
