// The value lists of the 3D pages in a combo box: their texts, the token's entry selected, and
// the token of the entry the user picks.
#include "KorvantCore/api/VantrixAPI.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills one combo box from numbered value lists, compares the entries and the current index with a
// table, and then turns the box's selection back into a token. The box starts with a leftover
// entry and is reused from case to case, so a fill that kept older entries would fail the next
// comparison.
std::vector<std::string> texts(const QComboBox& combo) {
    std::vector<std::string> shown;
    for (int i = 0; i < combo.count(); ++i)
        shown.push_back(combo.itemText(i).toStdString());
    return shown;
}

TEST(VantrixAPIValueLists, AListShowsItsTextsAndSelectsTheEntryOfTheToken) {
    struct Case {
        int list;
        int token;
        std::vector<std::string> texts;
        int selected;
    };
    // A token outside the list leaves nothing selected: 4 is an entry of list 9 but not of list
    // 12. List 14 has characters as its tokens.
    const Case cases[] = {
        {8, 3, {"No", "Bounding Box", "Outline"}, 2},
        {9, 4, {"No", "Outline"}, 1},
        {10, 2, {"No", "Outline"}, 0},
        {11, 1, {"No", "Bounding Box"}, 1},
        {12, 5, {"No", "Bounding Box", "Outline", "Walkable Stairs"}, 3},
        {13, 1, {"None", "Horizontal", "Vertical"}, 0},
        {14, '1', {"Floor Store", "Shelf"}, 1},
        {12, 4, {"No", "Bounding Box", "Outline", "Walkable Stairs"}, -1},
        {99, 1, {}, -1},
    };
    QComboBox combo;
    combo.addItem("left from before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        VantrixAPI::PopUpMenu_fill(c.list, combo, c.token);
        EXPECT_EQ(texts(combo), c.texts);
        EXPECT_EQ(combo.currentIndex(), c.selected);
    }
}

TEST(VantrixAPIValueLists, TheActiveTokenIsTheSelectedEntrysOrElseTheFirstOne) {
    QComboBox combo;
    // Token 0 is no entry of list 12, so the answer falls back to the first entry's token, 2.
    VantrixAPI::PopUpMenu_fill(12, combo, 0);
    EXPECT_EQ(VantrixAPI::PopUpMenu_inqActiveToken(12, combo), 2) << "no selection";
    combo.setCurrentIndex(3);
    EXPECT_EQ(VantrixAPI::PopUpMenu_inqActiveToken(12, combo), 5);
    VantrixAPI::PopUpMenu_fill(14, combo, '0');
    combo.setCurrentIndex(1);
    EXPECT_EQ(VantrixAPI::PopUpMenu_inqActiveToken(14, combo), '1');
    combo.clear();
    EXPECT_EQ(VantrixAPI::PopUpMenu_inqActiveToken(99, combo), 0) << "no such list";
}

} // namespace
