/*
 * Fills a combo box with the attribute value kinds and reads the choice back, converting between
 * list positions counted from 1 and box rows counted from 0.
 */
#include "KorvantCore/blocks/ui/AttributeKindBox.h"

#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantUI/framework/ComboChCtrl.h"

#include <QString>

void AttributeKindBox::show(ComboChCtrl& box, std::int32_t kind, bool own) {
    box.ResetContent();
    for (std::int32_t position = 1; position < AttributeKindList::notListed; ++position)
        box.AddString(QString::fromUtf8(
                          AttributeKindList::nameOf(AttributeKindList::kindAtPosition(position)))
                          .toStdU16String()
                          .c_str());
    const std::int32_t position = AttributeKindList::positionOf(kind);
    // Position 3 selects row 2, and chosen turns row 2 back into position 3; a kind not listed
    // selects nothing.
    box.SetCurSel(position == AttributeKindList::notListed ? -1 : position - 1);
    box.SetChangeFlag(own);
}

std::int32_t AttributeKindBox::chosen(ComboChCtrl& box) {
    const long row = box.GetCurSel();
    return row >= 0 ? AttributeKindList::kindAtPosition(static_cast<std::int32_t>(row + 1)) : 0;
}
