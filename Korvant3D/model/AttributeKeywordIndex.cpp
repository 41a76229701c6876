/*
 * Numbers names consecutively from a start index and finds an index again by the text of its name:
 * with firstIndex 4, names[2] gets 6.
 */
#include "Korvant3D/model/AttributeKeywordIndex.h"

void AttributeKeywordIndex::add(const char* const* names, int firstIndex, int count) {
    for (int i = 0; i < count; ++i)
        indexes_[names[i]] = firstIndex + i;
}

int AttributeKeywordIndex::find(const char* name) const {
    if (!name)
        return -1;
    const auto found = indexes_.find(name);
    return found == indexes_.end() ? -1 : found->second;
}
