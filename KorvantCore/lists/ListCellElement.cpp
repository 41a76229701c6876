#include "KorvantCore/lists/ListCellElement.h"

namespace {

ListCellElement::Maker listVarMaker = nullptr;
ListCellElement::Maker triggerMaker = nullptr;

ListCellElement::Maker* makerOf(char letter) {
    return letter == 'l' ? &listVarMaker : letter == 't' ? &triggerMaker : nullptr;
}

} // namespace

void ListCellElement::registerMaker(char letter, Maker maker) {
    if (Maker* slot = makerOf(letter))
        *slot = maker;
}

ListCellElement* ListCellElement::make(char letter) {
    Maker* slot = makerOf(letter);
    return slot && *slot ? (*slot)() : nullptr;
}

void ListCellElement::leaveColumn(std::int32_t) {}

void ListCellElement::relocate() {}

void ListCellElement::afterLoad() {}
