// Remembers, for each fused call of a member of a local list with one argument, which member of
// the list's kind the name reaches with an argument of the kind seen there, so that the calls
// after the first go to the member at once: without looking the name up among the variable's and
// the list's members and without checking the argument again. An answer is decided by the member
// table, the name and the argument's kind alone, and holds for exactly those: member tables are
// static data, a name that a table holds is interned for good, and an answer is remembered only
// where the argument's check reads its kind alone. The site merely picks the entry, so code freed
// and compiled anew at the same address at worst finds an entry that does not hold.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstddef>
#include <cstdint>

class MemberTable;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API MemberCallSiteCache {
public:
    // The id of the table's member that the call reaches without a request, the argument
    // accepted; 0 when the call goes by request (no such member, one of the variable's own, or
    // an argument its check refuses). Inline: every call of a loop asks.
    static std::int32_t memberId(const ByteCode::Cell* site, const MemberTable& table,
                                 const ZYQ_TableStringEntry* name,
                                 const TransientObject& argument) {
        const Answer& answer = answerFor(site);
        if (answer.table == &table && answer.name == name &&
            answer.argumentKind == argument.getKind())
            return answer.id;
        return lookUp(site, table, name, argument);
    }

private:
    struct Answer {
        const MemberTable* table = nullptr;
        const ZYQ_TableStringEntry* name = nullptr;
        std::int32_t id = 0;
        std::uint8_t argumentKind = 0;
    };

    static constexpr int answerBits = 8;
    static constexpr std::size_t answerCount = std::size_t{1} << answerBits;

    // The multiplicative hash of the site's low address half that CallSiteCache uses.
    static Answer& answerFor(const ByteCode::Cell* site) {
        auto cell = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site));
        return answers_[(cell * 0x9E3779B9u) >> (32 - answerBits)];
    }
    // Finds the member and remembers the answer where the argument's kind decides it.
    static std::int32_t lookUp(const ByteCode::Cell* site, const MemberTable& table,
                               const ZYQ_TableStringEntry* name, const TransientObject& argument);

    // Hidden within the library, as CallSiteCache's answers.
    [[gnu::visibility("hidden")]] static Answer answers_[answerCount];
};
