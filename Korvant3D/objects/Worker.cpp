/*
 * Registers a movable class with two string list attributes and uses them to decide which graphic
 * groups of its scene node are visible. The constructor declares both lists on top of the base's
 * attributes, and keyword lookup tries them before asking the base. When one of the lists changes,
 * attributeChanged trims it to group names that the node has. selectGraphics then reads the list
 * for the current state and turns a phase into one entry of it.
 */
#include "Korvant3D/objects/Worker.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/objects/ClassFromScratch.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"

#include <algorithm>
#include <cmath>
#include <iterator>

XQHRuntimeClass Worker::myClass{&MovableObject::myClass, 0, 0, "Worker", sizeof(Worker)};
const std::int32_t Worker::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer workerRecord(&Worker::myClass);

constexpr int workerAttributeKinds[] = {kindStringArray, kindStringArray};
constexpr const char* workerAttributeNames[] = {"GraphicsWhenCarrying", "GraphicsWhenEmpty"};
constexpr int workerAttributeCount = static_cast<int>(std::size(workerAttributeKinds));
static_assert(std::size(workerAttributeNames) == std::size(workerAttributeKinds));

// The comma expression runs registerNames during static initialisation; the bool merely gives the
// call something to initialise.
const bool workerAttributeNamesRegistered =
    (AttributeNames::registerNames(Worker::classNumber, workerAttributeNames,
                                   Worker::graphicsWhenCarryingAttribute, workerAttributeCount),
     true);

// The unchecked cast relies on the index being one of the two declared here, both with
// kindStringArray.
AttrStringArray& listOf(const Worker& worker, int index) {
    return *static_cast<AttrStringArray*>(worker.attribute(index));
}

} // namespace

Worker::Worker(GraphObject* parent, GraphObject* origin, int mode)
    : MovableObject(parent, origin, mode) {
    declareAttributes(classNumber, graphicsWhenCarryingAttribute, workerAttributeKinds,
                      workerAttributeCount, origin, mode);
}

Worker* Worker::createClassFromScratch(GraphObject* parent) {
    Worker* worker = createInstance(parent, nullptr, 4);
    ClassFromScratch::giveBoxGraphic(*worker, defaultBoxEdge, defaultBoxColor);
    return worker;
}

int Worker::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(workerAttributeNames, graphicsWhenCarryingAttribute, workerAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : MovableObject::lookupAttributeIndex(name);
}

const std::vector<std::string>& Worker::graphicsWhenCarrying() const {
    return listOf(*this, graphicsWhenCarryingAttribute).value();
}

const std::vector<std::string>& Worker::graphicsWhenEmpty() const {
    return listOf(*this, graphicsWhenEmptyAttribute).value();
}

void Worker::attributeChanged(Attribute* changed, const void* source) {
    MovableObject::attributeChanged(changed, source);
    if (!changed)
        return;
    // The upper 16 bits of the key are compared with the class number to tell this class's
    // attributes from inherited ones.
    const bool own = (changed->key() >> 16) == static_cast<std::uint32_t>(classNumber);
    const int index = changed->index();
    if (!own && index == graphicSettingsAttribute) {
        // Both lists apply again to the new graphic groups, the empty one first.
        for (const int list : {graphicsWhenEmptyAttribute, graphicsWhenCarryingAttribute})
            attribute(list)->notifyAfterChange(nullptr);
        return;
    }
    if (!own || !sceneNode())
        return;
    AttrStringArray& list = listOf(*this, index);
    const std::vector<std::string> groups = listGraphicGroupNames(*sceneNode());
    const auto named = [&groups](const std::string& name) {
        return std::find(groups.begin(), groups.end(), name) != groups.end();
    };
    // An empty list, or one whose names all exist, returns here before makeOwn, so a change that
    // needs no trimming leaves the owned flag as it is.
    if (std::all_of(list.value().begin(), list.value().end(), named))
        return;
    if (!list.hasFlag(Attribute::owned))
        list.makeOwn(false);
    list.retainNames(groups);
}

void Worker::selectGraphics(double phase, bool carrying) {
    KvObject* node = sceneNode();
    if (!node)
        return;
    const std::vector<std::string>& names = carrying ? graphicsWhenCarrying() : graphicsWhenEmpty();
    if (names.empty()) {
        const auto* visible =
            static_cast<const AttrStringArray*>(attribute(visibleGraphicsAttribute));
        applyVisibleGraphicGroups(*node, visible->value());
    } else {
        // With 4 names, phase 0.6 gives floor(2.4), entry 2. Phase 1.0 gives 4, which the minimum
        // brings back to the last entry, 3. The list is not empty in this branch, so size() - 1
        // cannot wrap.
        const double clamped = std::clamp(phase, 0.0, 1.0);
        const auto entry = std::min(static_cast<std::size_t>(std::floor(names.size() * clamped)),
                                    names.size() - 1);
        showOnlyGraphicGroup(*node, names[entry]);
    }
    OptViewList::requestRedraw();
}
