// Remembers, for each instruction that looks a name up among the children of the method's
// location or of the top folder, what the lookup found there last and, for a method object, the
// core a call runs: code calls the same methods over and over, and a lookup by name costs a hash
// probe and a class test. An answer holds while no folder or frame has changed its children since
// it was found (ChildIndexStamp), and only for the same base object. A fused call keeps its answer
// in its own code (ByteCode's call answers), which holds it for that site and name alone; the
// other instructions share a table, whose answers hold only for the same instruction and name,
// so that code freed and compiled anew at the same address never takes an answer of the old code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallAnswer.h"

#include <cstddef>
#include <cstdint>

class MethodCore;
class NwObj;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API CallSiteCache {
public:
    using Found = CallAnswer::Found;

    // A site is the first operand cell of the instruction, where its handler finds the program
    // counter.
    // The child of the base with the name, as the instruction at the site looks it up. The
    // remembered answer is read inline: every call from code asks. Links only inside the core
    // library: the answers are hidden there.
    static Found find(const ByteCode::Cell* site, NwObj& base, const ZYQ_TableStringEntry* name) {
        Entry& entry = entryFor(site);
        if (entry.site == site && entry.name == name && holds(entry.answer, &base))
            return entry.answer.found;
        entry.site = site;
        entry.name = name;
        return lookUp(entry.answer, base, name);
    }
    // The same for a site with an answer of its own, which only the site's name is asked for.
    static Found find(CallAnswer& answer, NwObj& base, const ZYQ_TableStringEntry* name) {
        if (holds(answer, &base))
            return answer.found;
        return lookUp(answer, base, name);
    }
    // The core find would answer when the site's own answer holds; null otherwise (or for no
    // method, or no base), without looking anything up.
    static MethodCore* rememberedMethod(const CallAnswer& answer, const NwObj* base) {
        return holds(answer, base) ? answer.found.method : nullptr;
    }

private:
    // One cache line each: its index times its size is a shift.
    struct alignas(64) Entry {
        const ByteCode::Cell* site = nullptr;
        const ZYQ_TableStringEntry* name = nullptr;
        CallAnswer answer;
    };

    // Direct-mapped by the site's address: two sites that share an entry take turns.
    static constexpr int entryBits = 9;
    static constexpr std::size_t entryCount = std::size_t{1} << entryBits;

    // A multiplicative hash of the low half of the cell's address (the sites of one run of code
    // differ there): its top bits depend on all of that half's. A 32-bit product takes its
    // factor as an immediate.
    static Entry& entryFor(const ByteCode::Cell* site) {
        auto cell = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site));
        return entries_[(cell * 0x9E3779B9u) >> (32 - entryBits)];
    }
    // An answer is only ever found for a base: for none it holds under no stamp.
    static bool holds(const CallAnswer& answer, const NwObj* base) {
        return answer.base == base && answer.stamp == ChildIndexStamp::current();
    }
    // Looks the name up and remembers what it found, under the current stamp, in the answer.
    static Found lookUp(CallAnswer& answer, NwObj& base, const ZYQ_TableStringEntry* name);

    // Hidden within the library, which alone asks: every call from code reads it, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static Entry entries_[entryCount];
};
