// The outdated member names of every registered table, for the command that looks for them in a
// model's methods: each outdated name with a row that carries it and, where tables disagree on
// what replaced it, the rows of the current names it may stand for. Names that are current in
// some table are left out. Made for one search and dropped afterwards.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <array>
#include <cstdint>
#include <vector>

struct MemberRow;

class KORVANT_CORE_API OutdatedNameIndex {
public:
    static constexpr std::uint32_t bucketCount = 512;

    struct Item {
        ZYQ_TableString name; // holds a reference while the index lives
        const MemberRow* row;
        // Empty, or the first row found and the rows of the current names it may stand for.
        std::vector<const MemberRow*> ambiguities;
    };

    // Collects the outdated names of the registered tables, from the last table to the first.
    void build();
    // The item of an interned name; null when the name is no outdated member name.
    const Item* find(const ZYQ_TableStringEntry* name) const;
    std::size_t size() const;

private:
    Item* findItem(const ZYQ_TableStringEntry* name);
    static std::uint32_t bucketOf(const ZYQ_TableStringEntry* name);

    std::array<std::vector<Item>, bucketCount> buckets_;
};
