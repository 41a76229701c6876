/*
 * Walks the object tree from the root folder and groups the objects whose observers watch an
 * indexed name, in one list shared by the whole module. A search empties that list, then passes
 * each match to recordObserver. The accessor hands out the list itself, so a reference taken
 * earlier shows the new result after the next search.
 */
#include "KorvantCore/methods/OutdatedObservers.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/OutdatedNameIndex.h"

#include <algorithm>
#include <cstdint>

namespace {

std::vector<OutdatedObs> foundObservers;

// Holders of one name start small: most names are watched by a few objects.
constexpr std::size_t initialHolders = 4;

void recordObserver(const ZYQ_TableString& name, NwObj& object) {
    auto entry = std::find_if(
        foundObservers.begin(), foundObservers.end(),
        [&name](const OutdatedObs& each) { return each.name.getEntry() == name.getEntry(); });
    if (entry == foundObservers.end()) {
        entry = foundObservers.insert(foundObservers.end(), {name, {}});
        entry->holders.reserve(initialHolders);
    }
    // Two observers of the name on one object list the object once.
    for (ObjLink* holder : entry->holders)
        if (holder->getOLObject() == &object)
            return;
    entry->holders.push_back(object.getObjLink());
}

} // namespace

void OutdatedObservers::search(const OutdatedNameIndex& index) {
    // Emptied before the root is tested, so without a root folder the result is empty and not the
    // former one.
    clear();
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return;
    root->visitWith([&index](NwObj* object) {
        for (std::int32_t i = 0; i < object->observerMethodCount(); ++i) {
            const ObservingMethod* observer = object->observerMethodAt(i);
            if (observer && index.find(observer->attribute().getEntry()))
                recordObserver(observer->attribute(), *object);
        }
        return true;
    });
}

const std::vector<OutdatedObs>& OutdatedObservers::observers() {
    return foundObservers;
}

void OutdatedObservers::clear() {
    for (OutdatedObs& entry : foundObservers)
        for (ObjLink* holder : entry.holders)
            holder->forgetIt();
    // The holders are plain pointers, so the links must be given back before the entries that name
    // them go.
    foundObservers.clear();
}
