// Remembers, for each read of a member of a list value by name, which extent of a table (XDim or
// YDim) the name reads for a list of the class seen there, so that the reads after the first, a
// loop's bound asked at every pass, take the count at once: without looking the name up among the
// table's members again. An answer is decided by the class and the name alone, and holds for
// exactly those: member tables are static data and a name they hold is interned for good. Only a
// table of exactly its class reads an extent here; another class answers none. The site merely
// picks the entry, so code freed and compiled anew at the same address at worst finds an entry
// that does not hold.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/List2DAtOnce.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstddef>
#include <cstdint>

struct XQHRuntimeClass;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API ExtentCallSiteCache {
public:
    // The extent the name reads on a list of the class; none for any other list or name.
    // Inline: every pass of a loop asks.
    static List2D::Extent extentOf(const ByteCode::Cell* site, const XQHRuntimeClass* type,
                                   const ZYQ_TableStringEntry* name) {
        const Answer& answer = answerFor(site);
        if (answer.type == type && answer.name == name)
            return answer.extent;
        return lookUp(site, type, name);
    }
    // The count that the name reads on the list of a list value or a list variable, when it is
    // a table's extent; false for any other value, list or name. Inline in the fused tests too.
    [[gnu::always_inline]] static bool countOf(const ByteCode::Cell* site,
                                               const TransientObject& base,
                                               const ZYQ_TableStringEntry* name,
                                               std::int32_t& count) {
        const List* list = listOf(base);
        List2D::Extent extent =
            list ? extentOf(site, list->getClass(), name) : List2D::Extent::none;
        if (extent == List2D::Extent::none)
            return false;
        // Only a table answers an extent.
        count = static_cast<const List2D*>(list)->extent(extent);
        return true;
    }

private:
    static const List* listOf(const TransientObject& base) {
        if (!base.getPointer())
            return nullptr;
        switch (base.getKind()) {
        case TransientObject::kindList:
            return static_cast<const List*>(base.getPointer());
        case TransientObject::kindListVar:
        case TransientObject::kindDetachedListVar:
            return static_cast<const ListVar*>(base.getPointer())->list();
        default:
            return nullptr;
        }
    }

    struct Answer {
        const XQHRuntimeClass* type = nullptr;
        const ZYQ_TableStringEntry* name = nullptr;
        List2D::Extent extent = List2D::Extent::none;
    };

    static constexpr int answerBits = 8;
    static constexpr std::size_t answerCount = std::size_t{1} << answerBits;

    // The multiplicative hash of the site's low address half that CallSiteCache uses.
    static Answer& answerFor(const ByteCode::Cell* site) {
        auto cell = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site));
        return answers_[(cell * 0x9E3779B9u) >> (32 - answerBits)];
    }
    // Asks the member tables and remembers the answer.
    static List2D::Extent lookUp(const ByteCode::Cell* site, const XQHRuntimeClass* type,
                                 const ZYQ_TableStringEntry* name);

    // Seen from outside the library too: the tests ask the inline look.
    static Answer answers_[answerCount];
};
