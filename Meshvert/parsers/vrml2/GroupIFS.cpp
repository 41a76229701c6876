/*
 * Gathers the face and line sets of inner groups into an outer one. Unlit faces join the common
 * list; lit ones go to the light group whose lights match, found by comparing whole sets through
 * lightSetsMatch, or to a new group. Entries are moved, not copied, so the source lists are left
 * with emptied elements.
 */
#include "Meshvert/parsers/vrml2/GroupIFS.h"

#include <algorithm>
#include <iterator>

namespace meshvert {

namespace {

// Two missing arrays agree, one missing array does not. The floats are compared exactly, without a
// tolerance.
bool sameValues(const float* a, const float* b, int count) {
    return (!a && !b) || (a && b && std::equal(a, a + count, b));
}

void moveAppend(std::vector<IFS>& to, std::vector<IFS>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

bool lightsMatch(const MshkLight* a, const MshkLight* b) {
    if (!a || !b || a->typeCode() != b->typeCode() || a->getIntensity() != b->getIntensity() ||
        !sameValues(a->getDiffuse(), b->getDiffuse(), 3) ||
        !sameValues(a->getAmbient(), b->getAmbient(), 3))
        return false;
    // The static_cast below relies on the equal type codes checked above.
    if (const auto* infinite = dynamic_cast<const MshkInfiniteLight*>(a))
        return sameValues(infinite->getDirection(),
                          static_cast<const MshkInfiniteLight*>(b)->getDirection(), 3);
    if (const auto* point = dynamic_cast<const MshkPointLight*>(a)) {
        const auto* other = static_cast<const MshkPointLight*>(b);
        return sameValues(point->getPosition(), other->getPosition(), 3) &&
               sameValues(point->getDirection(), other->getDirection(), 3);
    }
    return true;
}

bool lightSetsMatch(const std::vector<MshkHold<MshkLight>>& a,
                    const std::vector<MshkHold<MshkLight>>& b) {
    if (a.size() != b.size())
        return false;
    // Each light of b is matched once, in any order.
    std::vector<bool> taken(b.size(), false);
    // Marking matches as taken matters for duplicates: L, L against L, M fails, because the second
    // L finds the first one used. Taking the first free match is enough, since lights equal to the
    // same light also equal each other.
    for (const auto& light : a) {
        std::size_t k = 0;
        while (k < b.size() && (taken[k] || !lightsMatch(light.get(), b[k].get())))
            ++k;
        if (k == b.size())
            return false;
        taken[k] = true;
    }
    return true;
}

void GroupIFS::mergeFaces(std::vector<IFS> entries, std::vector<MshkHold<MshkLight>> lights) {
    if (lights.empty()) {
        moveAppend(faces, entries);
        ++faceSetCount;
        return;
    }
    const auto group =
        std::find_if(lightGroups.begin(), lightGroups.end(),
                     [&](const DL_GroupIFS& g) { return lightSetsMatch(g.lights, lights); });
    DL_GroupIFS* target = nullptr;
    if (group != lightGroups.end()) {
        target = &*group;
    } else {
        // The pointer stays valid because nothing more is added to lightGroups in this call.
        target = &lightGroups.emplace_back();
        target->lights = std::move(lights);
    }
    moveAppend(target->faces, entries);
    // Counts one face set per call, however many entries it brought.
    ++target->faceSetCount;
}

void GroupIFS::appendLines(GroupBaseIFS& inner) {
    lines.insert(lines.end(), std::make_move_iterator(inner.lines.begin()),
                 std::make_move_iterator(inner.lines.end()));
    lineSetCount += inner.lineSetCount;
    // The moved-from entries are still in the list; dropping them and zeroing the count keeps a
    // second call from adding them again.
    inner.lines.clear();
    inner.lineSetCount = 0;
}

} // namespace meshvert
