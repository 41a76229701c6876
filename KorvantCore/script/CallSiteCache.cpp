#include "KorvantCore/script/CallSiteCache.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"

CallSiteCache::Answer CallSiteCache::answers_[CallSiteCache::answerCount];

CallSiteCache::Found CallSiteCache::lookUp(Answer& answer, const ByteCode::Cell* site, NwObj& base,
                                           const ZYQ_TableStringEntry* name) {
    NwObj* child = base.findChild(name);
    MethodCore* method =
        child && child->isKindOf(Method::Class()) ? &static_cast<Method*>(child)->core() : nullptr;
    answer = {site, &base, name, ChildIndexStamp::current(), {child, method}};
    return answer.found;
}
