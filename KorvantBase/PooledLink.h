// A pool's own read and write of a free-list link inside a pooled record, which AddressSanitizer
// keeps poisoned: the link is readable for that one access and stays poisoned if it was.
// Without AddressSanitizer each is the plain access.
#pragma once

#include "KorvantBase/PoolPoisoning.h"

namespace BaseDLL {

template <class Link> Link readPooledLink(const Link& link) {
#ifdef KORVANT_POOL_POISONING
    const bool poisoned = __asan_address_is_poisoned(&link);
    ASAN_UNPOISON_MEMORY_REGION(&link, sizeof(Link));
    Link value = link;
    if (poisoned)
        ASAN_POISON_MEMORY_REGION(&link, sizeof(Link));
    return value;
#else
    return link;
#endif
}

template <class Link> void writePooledLink(Link& link, Link value) {
#ifdef KORVANT_POOL_POISONING
    const bool poisoned = __asan_address_is_poisoned(&link);
    ASAN_UNPOISON_MEMORY_REGION(&link, sizeof(Link));
    link = value;
    if (poisoned)
        ASAN_POISON_MEMORY_REGION(&link, sizeof(Link));
#else
    link = value;
#endif
}

} // namespace BaseDLL
