// Remembers, for each instruction that looks a name up among the children of the method's
// location or of the top folder, what the lookup found there last and, for a method object, the
// core a call runs: code calls the same methods over and over, and a lookup by name costs a hash
// probe and a class test. An answer holds while no folder or frame has changed its children since
// it was found (ChildIndexStamp), and only for the same instruction, base object and name, so that
// code freed and compiled anew at the same address never takes an answer of the old code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/script/ByteCode.h"

#include <cstddef>
#include <cstdint>

class MethodCore;
class NwObj;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API CallSiteCache {
public:
    struct Found {
        NwObj* child;       // null for none
        MethodCore* method; // the child's core when the child is a method object, else null
    };

    // A site is the first operand cell of the instruction, where its handler finds the program
    // counter.
    // The child of the base with the name, as the instruction at the site looks it up. The
    // remembered answer is read inline: every call from code asks. Links only inside the core
    // library: the answers are hidden there.
    static Found find(const ByteCode::Cell* site, NwObj& base, const ZYQ_TableStringEntry* name) {
        Answer& answer = answerFor(site);
        if (holds(answer, site, base, name))
            return answer.found;
        return lookUp(answer, site, base, name);
    }
    // The core find would answer when the site's answer holds; null otherwise (or for no
    // method), without looking anything up.
    static MethodCore* rememberedMethod(const ByteCode::Cell* site, const NwObj& base,
                                        const ZYQ_TableStringEntry* name) {
        const Answer& answer = answerFor(site);
        return holds(answer, site, base, name) ? answer.found.method : nullptr;
    }

private:
    // One cache line each: its index times its size is a shift.
    struct alignas(64) Answer {
        const ByteCode::Cell* site = nullptr;
        NwObj* base = nullptr;
        const ZYQ_TableStringEntry* name = nullptr;
        std::uint64_t stamp = 0;
        Found found{nullptr, nullptr};
    };

    // Direct-mapped by the site's address: two sites that share an entry take turns.
    static constexpr int answerBits = 9;
    static constexpr std::size_t answerCount = std::size_t{1} << answerBits;

    // A multiplicative hash of the low half of the cell's address (the sites of one run of code
    // differ there): its top bits depend on all of that half's. A 32-bit product takes its
    // factor as an immediate.
    static Answer& answerFor(const ByteCode::Cell* site) {
        auto cell = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site));
        return answers_[(cell * 0x9E3779B9u) >> (32 - answerBits)];
    }
    static bool holds(const Answer& answer, const ByteCode::Cell* site, const NwObj& base,
                      const ZYQ_TableStringEntry* name) {
        return answer.site == site && answer.base == &base && answer.name == name &&
               answer.stamp == ChildIndexStamp::current();
    }
    // Looks the name up and remembers the answer in the site's entry.
    static Found lookUp(Answer& answer, const ByteCode::Cell* site, NwObj& base,
                        const ZYQ_TableStringEntry* name);

    // Hidden within the library, which alone asks: every call from code reads it, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static Answer answers_[answerCount];
};
