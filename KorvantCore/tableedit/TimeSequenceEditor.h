// The table editor of a time sequence: a column of times and one of values. The current cell
// goes no further up than the first row and no further down than the empty row after the
// entries unless a text was typed; the table takes no columns, formulas or indexes, its time
// column keeps its format as a whole column and its type.
#pragma once

#include "KorvantCore/tableedit/ListEditor.h"

class KORVANT_CORE_API TimeSequenceEditor : public ListEditor {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    void cellCommand(int operation) override;
    std::optional<CommandState> onUpdateCommand(int code) const override;
    // The types a time sequence's values may have: no lists.
    std::span<const std::uint8_t> dataTypeTable() const override;
    // Not for a first column of times or dates and times.
    bool canChangeDataType() const override;

protected:
    explicit TimeSequenceEditor(List& list) : ListEditor(list) {}
};
