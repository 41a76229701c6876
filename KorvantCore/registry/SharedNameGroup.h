// A member name that two or more registered tables hold: the build gives it one slot below 256,
// the same in all its tables, and one entry whose address has that slot in every one of them.
// Linked groups are held together by some table and so need different slots.
#pragma once

#include <cstdint>
#include <vector>

class MemberTable;

struct SharedNameGroup {
    const char* name; // the text of the row that found the name a second time
    std::vector<MemberTable*> tables;
    std::vector<std::int32_t> links; // other groups' numbers
    bool pending = true;
    std::int32_t slot = -1;

    bool isLinkedTo(std::int32_t group) const;
    // Takes a group out of the links; the last link moves into its place.
    void unlink(std::int32_t group);
};
