// The table window of an attribute list: in Watch mode a cell read once, whose attribute cannot
// be observed, is painted light blue.
#pragma once

#include "KorvantCore/tableedit/List2DEditor.h"

class AttributeList;

class KORVANT_CORE_API AttributeListEditor : public List2DEditor {
public:
    explicit AttributeListEditor(AttributeList& list);

    int cellHighlight(std::int32_t column, std::int32_t row) const override;

private:
    AttributeList& attributes_;
};
