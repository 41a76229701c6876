// The attribute list's editing table, shared by the blocks that choose an exit by a unit's
// attribute or name.
#include "KorvantCore/blocks/AttributeEditTable.h"

#include "KorvantCore/blocks/AttributeListTable.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"

#include <utility>

namespace {

constexpr int germanModel = 10;

} // namespace

// Destroying the object goes through drop, so the table is released the same way as when it is
// dropped earlier.
AttributeEditTable::~AttributeEditTable() {
    drop();
}

// The member is null before the release starts, so a drop reached again during it finds nothing to
// release.
void AttributeEditTable::drop() {
    if (Table* open = std::exchange(table_, nullptr))
        open->releaseFrom(nullptr);
}

void AttributeEditTable::fit(std::int32_t columns) {
    if (table_ && table_->columnCount() != columns)
        drop();
}

void AttributeEditTable::refresh(const Layout& layout, const MUAttributeList* list, bool editable) {
    if (!table_)
        return;
    // This must come first: it gives the table its own format and the column count that the
    // headings and rows below build on.
    AttributeListTable::prepare(*table_, layout.columns, layout.valueType);
    table_->headColumn(1, ldtString, layout.nameHeading);
    if (layout.columns == 3)
        table_->headColumn(2, static_cast<std::uint8_t>(layout.valueType), layout.valueHeading);
    // With two columns this heads column 2, which is why the value heading above is set only for
    // three.
    table_->headColumn(layout.columns, layout.lastType, layout.lastHeading);
    if (list)
        list->writeToTable(*table_, false);
    setEditable(editable);
}

// A table that still fits is only shown again: it is not refilled, so what was entered in it
// stays.
void AttributeEditTable::open(const Layout& layout, const MUAttributeList* list, bool editable) {
    fit(layout.columns);
    if (!table_) {
        table_ = new Table(nullptr, List::copyMode);
        table_->setName(Palete::modelLanguageCode() == germanModel ? "Attributliste"
                                                                   : "AttributeList");
        if (layout.comment)
            table_->setOwnComment(ResMessage::loadUtf8(layout.comment).formatUtf8());
        refresh(layout, list, editable);
    }
    setEditable(editable);
    ListEditor::open(*table_);
}

// In a two-column table column 2 holds the last column's values, so the attribute type must not
// reach it.
void AttributeEditTable::setValueType(std::int32_t type) {
    if (table_ && table_->columnCount() == 3)
        table_->setColumnDataType(2, static_cast<std::uint8_t>(type));
}

void AttributeEditTable::setEditable(bool editable) {
    if (table_)
        table_->setEditMode(editable ? List::editableEditMode : List::readOnlyEditMode);
}
