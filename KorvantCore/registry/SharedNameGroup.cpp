/*
 * Searches and shortens a group's list of linked group numbers; unlinking may change the order of
 * the rest.
 */
#include "KorvantCore/registry/SharedNameGroup.h"

bool SharedNameGroup::isLinkedTo(std::int32_t group) const {
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        if (*link == group)
            return true;
    return false;
}

void SharedNameGroup::unlink(std::int32_t group) {
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i] == group) {
            // Taking 4 out of {4, 7, 9} leaves {9, 7}. Only the first match goes, and an absent
            // number changes nothing.
            links[i] = links.back();
            links.pop_back();
            return;
        }
    }
}
