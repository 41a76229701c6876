// The table in which a block's attribute list is edited while its dialog is open: built on
// the first press of the list button, laid out for the strategy, filled from the list, read-only
// while the list is inherited, and dropped when the dialog closes, when the strategy no longer
// fits it, or with the block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class MUAttributeList;
class Table;

class KORVANT_CORE_API AttributeEditTable {
public:
    // The columns: a name, with three columns a value of the attribute type, and the exit.
    struct Layout {
        std::int32_t columns = 2;
        std::uint32_t nameHeading = 0;
        std::int32_t valueType = 0;
        std::uint32_t valueHeading = 0;
        std::uint8_t lastType = 0;
        std::uint32_t lastHeading = 0;
        // The table's comment; 0 for none.
        std::uint32_t comment = 0;
    };

    AttributeEditTable() = default;
    AttributeEditTable(const AttributeEditTable&) = delete;
    AttributeEditTable& operator=(const AttributeEditTable&) = delete;
    ~AttributeEditTable();

    // Null while none is open.
    Table* table() const { return table_; }
    void drop();
    // An open table of other than `columns` columns goes; 0: the strategy edits no list.
    void fit(std::int32_t columns);
    // The open table laid out anew and filled from the list.
    void refresh(const Layout& layout, const MUAttributeList* list, bool editable);
    // Builds the table when none fits (named "Attributliste" in a German model, else
    // "AttributeList") and opens it in the table editor.
    void open(const Layout& layout, const MUAttributeList* list, bool editable);
    // The value column of an open three-column table takes the attribute type.
    void setValueType(std::int32_t type);
    void setEditable(bool editable);

private:
    Table* table_ = nullptr;
};
