/*
 * Picks a cell's colour for the attribute list's table window: read-once cells get the
 * not-followed highlight, and all others fall through to the base editor's choice.
 */
#include "KorvantCore/attributes/AttributeListEditor.h"

#include "KorvantCore/attributes/AttributeList.h"
#include "KorvantCore/tableedit/TablePalette.h"

AttributeListEditor::AttributeListEditor(AttributeList& list)
    : List2DEditor(list), attributes_(list) {}

int AttributeListEditor::cellHighlight(std::int32_t column, std::int32_t row) const {
    return attributes_.isReadOnce(column, row) ? TablePalette::notFollowedHighlight
                                               : List2DEditor::cellHighlight(column, row);
}
