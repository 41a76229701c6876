// The table editor of a list of columns and rows: two-dimensional lists, tables and the lists
// derived from them.
#pragma once

#include "KorvantCore/tableedit/ListEditor.h"

class KORVANT_CORE_API List2DEditor : public ListEditor {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    explicit List2DEditor(List& list) : ListEditor(list) {}
};
