#include "KorvantCore/script/CallSiteCache.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Answer {
    const ByteCode::Cell* site = nullptr;
    NwObj* base = nullptr;
    const ZYQ_TableStringEntry* name = nullptr;
    std::uint64_t stamp = 0;
    CallSiteCache::Found found{nullptr, nullptr};
};

// Direct-mapped by the site's address: two sites that share an entry take turns.
constexpr std::size_t answerCount = 512;

Answer answers[answerCount];

Answer& answerFor(const ByteCode::Cell* site) {
    auto cell = reinterpret_cast<std::uintptr_t>(site) / sizeof(ByteCode::Cell);
    return answers[(cell ^ (cell >> 9)) & (answerCount - 1)];
}

} // namespace

CallSiteCache::Found CallSiteCache::find(const ByteCode::Cell* site, NwObj& base,
                                         const ZYQ_TableStringEntry* name) {
    Answer& answer = answerFor(site);
    std::uint64_t stamp = ChildIndexStamp::current();
    if (answer.site == site && answer.base == &base && answer.name == name && answer.stamp == stamp)
        return answer.found;
    NwObj* child = base.findChild(name);
    MethodCore* method =
        child && child->isKindOf(Method::Class()) ? &static_cast<Method*>(child)->core() : nullptr;
    answer = {site, &base, name, stamp, {child, method}};
    return answer.found;
}
