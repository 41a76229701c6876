// Starts the core once per test process, the way the core's start-up does, with this test
// program's own classes registered behind the core's list: a small class tree, member tables
// that share names, a reader keyword table and factory entries. Fixtures call startNames() in
// their set-up, so that death tests that need an unstarted core still get one.
#pragma once

#include <cstdint>

class KeywordTable;
class MemberTable;
class ZYQ_TableStringEntry;
struct XQHRuntimeClass;

void startNames();

// The entry that the build placed for the member name "Self".
ZYQ_TableStringEntry* memberSelf();

namespace TestClasses {

// "Self", "Name"/"Bezeichnung", "Length"/"Länge", "Count"/"Anzahl"; "Farbe" outdated.
extern MemberTable frameMembers;
// "name", "LENGTH", "Width"/"Breite"; "Breit" outdated (for Width).
extern MemberTable partMembers;
// "NAME", "Color"/"Farbe", "Anzahl" unlisted; "Breit" outdated (for Color).
extern MemberTable labelMembers;
// One row: "Thickness", a name of no other table.
extern MemberTable widthMembers;

// The class numbers kept by the frame class and by a table without a class record.
extern std::int32_t frameNumber;
extern std::int32_t calendarNumber;

// Parents with 1, 3, 7 and 8 children, under OLObject.
inline constexpr int parentCount = 4;
inline constexpr int childCounts[parentCount] = {1, 3, 7, 8};
extern XQHRuntimeClass parents[parentCount];
// The children of parent p from children[firstChild(p)] on.
int firstChild(int parent);
extern XQHRuntimeClass children[];

// "ident" 1, "icon" 2, "text" 3, "_hidden" 4, "plaintext" 5, "0offset" 6.
extern KeywordTable commentKeywords;

// What the test creators were asked for: the last creation mode and the number of calls.
struct Created {
    int count = 0;
    int mode = 0;
    const char* className = nullptr;
};
extern Created created;

} // namespace TestClasses
