// The "Attributes" page of an entity's dialog: the rows of every moving unit's Attributes page
// (instance number, conveying direction, size with booking points, Destination), the page of
// its own kind so that the entity's dialog and the core tell it from other units' pages.
#pragma once

#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"

class KORVANT_UI_API CPieceAttr : public CGoodsAttr {
public:
    CPieceAttr();
};
