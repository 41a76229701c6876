// The program's recent colours: newest first, no palette colour, no colour twice, and at most
// 31, the oldest leaving first.
#include "Korvant3D/pages/RecentColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

namespace {

// One run on a fresh list: the colours in the order they are added, and the whole list expected
// afterwards, front first.
struct AddCase {
    const char* name;
    std::vector<std::uint32_t> added;
    std::list<std::uint32_t> kept;
};

TEST(RecentColors, KeepsNewColoursNewestFirstWithoutPaletteColoursOrRepeats) {
    const std::vector<AddCase> cases = {
        {"newest first", {0x123456, 0x654321}, {0x654321, 0x123456}},
        {"palette colours stay out",
         {0x000000, 0xFFFFFF, 0x0000FF, 0xF0CAA6, 0x112233},
         {0x112233}},
        {"a repeat neither joins nor moves", {0x111111, 0x222222, 0x111111}, {0x222222, 0x111111}},
        {"near a palette colour is new", {0xFFFFFE, 0x000001}, {0x000001, 0xFFFFFE}},
    };
    for (const AddCase& c : cases) {
        RecentColors recent;
        for (std::uint32_t colour : c.added)
            recent.add(colour);
        // Lists compare element by element, so this checks the order as well as the content:
        // 0x111111, 0x222222, 0x111111 must leave 0x222222 in front.
        EXPECT_EQ(recent.colours(), c.kept) << c.name;
    }
}

TEST(RecentColors, TheThirtySecondColourPushesOutTheOldest) {
    RecentColors recent;
    // Gives 31 different colours from 0x010201 to 0x1F201F; green is one above red and blue, so
    // none is a pure grey. A colour refused or repeated would make the size check below fail.
    for (std::uint32_t colour = 1; colour <= 31; ++colour)
        recent.add(colour * 0x010101 + 0x000100);
    ASSERT_EQ(recent.colours().size(), 31u);
    const std::uint32_t oldest = recent.colours().back();
    recent.add(0x0A0B0C);
    EXPECT_EQ(recent.colours().size(), 31u);
    EXPECT_EQ(recent.colours().front(), 0x0A0B0Cu);
    // Searches the whole list, since the oldest colour must be gone and not merely moved from the
    // back.
    EXPECT_EQ(std::count(recent.colours().begin(), recent.colours().end(), oldest), 0);
}

TEST(RecentColors, TheProgramHasOneList) {
    RecentColors& list = RecentColors::program();
    EXPECT_EQ(&list, &RecentColors::program());
}

} // namespace
