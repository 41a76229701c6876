/*
 * Keeps the keys in the order they were added and searches them one by one; adding a key again
 * succeeds without storing it twice.
 */
#include "platform/mshk/MshkPropertyFilter.h"

#include <algorithm>

int MshkPropertyFilter::addKey(const MshkString& key) {
    if (key.isEmpty())
        return 0;
    if (!hasKey(key))
        keys_.push_back(key);
    return 1;
}

int MshkPropertyFilter::hasKey(const MshkString& key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end() ? 1 : 0;
}
