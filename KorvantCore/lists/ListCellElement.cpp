/*
 * Keeps one maker slot for each of the two element letters, which registerMaker fills and make
 * calls to create elements; the virtual steps do nothing unless a derived class overrides them.
 */
#include "KorvantCore/lists/ListCellElement.h"

#include "KorvantCore/lists/ListVar.h"

namespace {

ListCellElement::Maker listVarMaker = &ListVar::makeEmpty;
ListCellElement::Maker triggerMaker = nullptr;

ListCellElement::Maker* makerOf(char letter) {
    return letter == 'l' ? &listVarMaker : letter == 't' ? &triggerMaker : nullptr;
}

} // namespace

void ListCellElement::registerMaker(char letter, Maker maker) {
    // An unknown letter has no slot and is ignored.
    if (Maker* slot = makerOf(letter))
        *slot = maker || letter != 'l' ? maker : &ListVar::makeEmpty;
}

ListCellElement* ListCellElement::make(char letter) {
    Maker* slot = makerOf(letter);
    return slot && *slot ? (*slot)() : nullptr;
}

void ListCellElement::leaveColumn(std::int32_t) {}

void ListCellElement::relocate() {}

void ListCellElement::afterLoad() {}
