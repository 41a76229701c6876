/*
 * Handles the calls the cache has no answer for: finds the member, checks the argument and
 * remembers the outcome where the argument's kind alone decides it.
 */
#include "KorvantCore/script/MemberCallSiteCache.h"

#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberTable.h"

MemberCallSiteCache::Answer MemberCallSiteCache::answers_[MemberCallSiteCache::answerCount];

std::int32_t MemberCallSiteCache::lookUp(const ByteCode::Cell* site, const MemberTable& table,
                                         const ZYQ_TableStringEntry* name,
                                         const TransientObject& argument) {
    const MemberRow* row = table.find(name);
    // A list variable's own members win over its list's; the request finds them.
    if (!row || ListVar::members.find(name))
        return 0;
    std::int32_t id = MemberDescriptor::acceptsOneArgument(*row, argument) ? row->id : 0;
    // A refused argument is stored too, as id 0, so the next call with that kind skips both
    // lookups and the check.
    if (MemberDescriptor::judgesOneArgumentByKind(*row))
        answerFor(site) = {&table, name, id, argument.getKind()};
    return id;
}
