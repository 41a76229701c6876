/*
 * Fills an answer for the header's inline find whenever the remembered one no longer holds.
 */
#include "KorvantCore/script/CallSiteCache.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"

CallSiteCache::Entry CallSiteCache::entries_[CallSiteCache::entryCount];

CallSiteCache::Found CallSiteCache::lookUp(CallAnswer& answer, NwObj& base,
                                           const ZYQ_TableStringEntry* name) {
    NwObj* child = base.findChild(name);
    MethodCore* method =
        child && child->isKindOf(Method::Class()) ? &static_cast<Method*>(child)->core() : nullptr;
    // A failed lookup is remembered too: the null child and method are answered until the stamp or
    // the base changes.
    answer = {&base, ChildIndexStamp::current(), {child, method}};
    return answer.found;
}
