// The table editor of a one-column list, a stack or a queue: its rows are entries, so the
// current cell goes no further than the first empty row below them.
#pragma once

#include "KorvantCore/tableedit/ListEditor.h"

class KORVANT_CORE_API List1DEditor final : public ListEditor {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    explicit List1DEditor(List& list) : ListEditor(list) {}

    // Return and Down on the empty row after the entries stay there unless a text was typed;
    // no row is inserted past the entries.
    void cellCommand(int operation) override;
    // A list of one column takes no columns, formulas or indexes: insert column, recompute,
    // the indexes and the formula mode are off.
    std::optional<CommandState> onUpdateCommand(int code) const override;

protected:
    void keepCurrentRowInRange() override;
};
