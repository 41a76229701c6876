#include "KorvantCore/lists/ListCellElement.h"

void ListCellElement::leaveColumn(std::int32_t) {}

void ListCellElement::relocate() {}

void ListCellElement::afterLoad() {}
