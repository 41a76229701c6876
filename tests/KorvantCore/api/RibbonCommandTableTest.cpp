// The commands that the ribbon's generic ids stand for by kind of document window and selection.
#include "KorvantCore/api/RibbonCommandTable.h"

#include <gtest/gtest.h>

namespace {

using T = RibbonCommandTable;

// An entry is a command id, with keepGenericToolTip added where that mark applies, so 33200
// without a document window gives the mark plus 34216. Zero means no command. It is the answer
// both for an empty cell, such as 33213 with a network selection, and for ids past either end:
// 33199 and 33240 lie just outside, 33239 is still inside. codeDecides is a value of its own, not
// an id.
TEST(RibbonCommandTable, EachWindowKindHasItsCommand) {
    struct Case {
        std::uint32_t generic;
        T::Column column;
        std::uint32_t entry;
    };
    const Case cases[] = {
        {33200, T::noDocumentWindow, T::keepGenericToolTip + 34216},
        {33202, T::networkNoSelection, T::keepGenericToolTip + 34218},
        {33202, T::view3dSelection, T::keepGenericToolTip + 35154},
        {33204, T::methodEditor, T::keepGenericToolTip + 1728},
        {33211, T::networkNoSelection, 34153},
        {33211, T::networkSelection, 34159},
        {33213, T::methodEditor, 34332},
        {33213, T::networkSelection, 0},
        {33220, T::methodEditor, T::keepGenericToolTip + 2516},
        {33229, T::iconEditor, 34305},
        {33235, T::view3dNoSelection, T::codeDecides},
        {33235, T::tableEditor, 34325},
        {33239, T::iconEditor, T::keepGenericToolTip + 33031},
        {33210, T::noDocumentWindow, 0},
        // Outside the range.
        {33199, T::networkNoSelection, 0},
        {33240, T::noDocumentWindow, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T::entry(c.generic, c.column), c.entry) << c.generic << " " << c.column;
}

} // namespace
