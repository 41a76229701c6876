// A dialog's box of the value kinds an attribute may have, in the order the blocks offer them.
#pragma once

#include <cstdint>

class ComboChCtrl;

class AttributeKindBox {
public:
    // Lists the kinds with the kind selected (none when it is not listed) and its change flag.
    static void show(ComboChCtrl& box, std::int32_t kind, bool own);
    // The kind of the selected row; 0 without a selection.
    static std::int32_t chosen(ComboChCtrl& box);
};
