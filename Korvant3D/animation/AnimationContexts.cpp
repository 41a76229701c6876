/*
 * Keeps the process-wide list of animation contexts and finds the one an object belongs to. Slot 0
 * is the static default context, which is not deleted here; each registered controller adds an
 * allocated one behind it. The lookup climbs from an object to the nearest ancestor with a live
 * core object and takes that object's controller, falling back to the default context. Unit
 * records move out of the default context when their controller is registered and back when it is
 * unregistered.
 */
#include "Korvant3D/animation/AnimationContexts.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <chrono>
#include <vector>

namespace {

AnimationContext defaultAnimationContext(nullptr);

// Slot 0 is the default context, the others are owned here.
std::vector<AnimationContext*>& contexts() {
    // The list holds pointers, so a context keeps its address while the list grows and references
    // handed out stay valid until it is deleted.
    static std::vector<AnimationContext*> list{&defaultAnimationContext};
    return list;
}

// The slot of the last lookup by controller.
std::size_t cachedSlot = 0;

} // namespace

AnimationContext& AnimationContexts::defaultContext() {
    return defaultAnimationContext;
}

int AnimationContexts::count() {
    return static_cast<int>(contexts().size());
}

AnimationContext& AnimationContexts::at(int slot) {
    return *contexts()[std::size_t(slot)];
}

AnimationContext& AnimationContexts::forController(const EventCtl* controller) {
    if (!controller)
        return defaultAnimationContext;
    std::vector<AnimationContext*>& list = contexts();
    // Size and controller are both checked, so a cached slot gone stale only costs a full search.
    if (cachedSlot < list.size() && list[cachedSlot]->controller() == controller)
        return *list[cachedSlot];
    for (std::size_t slot = list.size(); slot-- > 0;)
        if (list[slot]->controller() == controller) {
            cachedSlot = slot;
            return *list[slot];
        }
    return defaultAnimationContext;
}

AnimationContext& AnimationContexts::of(const GraphObject& object) {
    // A core object that went without telling its 3D object counts as none.
    VantrixAPI* core = VantrixAPI::Vantrix();
    // The nearest linked ancestor decides, even when its controller has no context here:
    // forController then answers the default one.
    for (const GraphObject* at = &object; at; at = at->parent())
        if (at->coreObject() && core->inqGraphObject(at->coreObject()) == at)
            return forController(VantrixAPI::inqEventCtl(at->coreObject()));
    return defaultAnimationContext;
}

void AnimationContexts::registerEventController(EventCtl* controller) {
    auto* context = new AnimationContext(controller);
    // Must come before the loop: of finds the new context only through the list, and no unit would
    // move otherwise.
    contexts().push_back(context);
    // From the last record down, so that the record moved into a freed slot is already seen.
    for (int i = defaultAnimationContext.unitCount() - 1; i >= 0; --i) {
        const UnitAnimationRecord* record = defaultAnimationContext.unitRecord(i);
        if (&of(*record->unit) == context)
            context->adoptUnit(defaultAnimationContext.releaseUnit(i));
    }
}

void AnimationContexts::unregisterEventController(const EventCtl* controller) {
    std::vector<AnimationContext*>& list = contexts();
    for (std::size_t slot = 1; slot < list.size(); ++slot) {
        AnimationContext* context = list[slot];
        if (context->controller() != controller)
            continue;
        // Records are handed over before the delete, because the destructor would unregister their
        // units. Taking them from the end means no slot needs refilling. Own-animation queues are
        // not handed over and go with the context.
        if (controller)
            while (context->unitCount() > 0)
                defaultAnimationContext.adoptUnit(context->releaseUnit(context->unitCount() - 1));
        delete context;
        // The last context fills the gap: removing slot 1 of three moves slot 2 there, so slot
        // numbers do not last across this call.
        list[slot] = list.back();
        list.pop_back();
        // Slot 0 has a null controller and cannot match a real one, so the next lookup searches.
        cachedSlot = 0;
        return;
    }
}

bool AnimationContexts::isEventControllerRegistered(const EventCtl* controller) {
    const std::vector<AnimationContext*>& list = contexts();
    for (std::size_t slot = 1; slot < list.size(); ++slot)
        if (list[slot]->controller() == controller)
            return true;
    return false;
}

void AnimationContexts::destroyAllControllerContexts() {
    std::vector<AnimationContext*>& list = contexts();
    // Units are not handed to the default context here; each destructor sets their index to -1.
    for (std::size_t slot = 1; slot < list.size(); ++slot)
        delete list[slot];
    list.resize(1);
    clearDefaultContext();
    cachedSlot = 0;
}

void AnimationContexts::clearDefaultContext() {
    defaultAnimationContext.clearUnits();
    defaultAnimationContext.resetSelfQueues();
    defaultAnimationContext.cameraAnimations().clear();
    defaultAnimationContext.cameraChains().clear();
}

void AnimationContexts::unregisterUnit(MovableObject& unit) {
    if (unit.tokenIndex() < 0)
        return;
    // The lookup goes by the unit's present parents, which may differ from those at registration.
    // If that context does not hold the record, the others are tried from the last slot down until
    // one releases it.
    if (!of(unit).unregisterUnit(unit)) {
        const std::vector<AnimationContext*>& list = contexts();
        for (std::size_t slot = list.size(); slot-- > 0 && !list[slot]->unregisterUnit(unit);) {
        }
        // Leaves the unit unregistered even when no context held its record.
        unit.setTokenIndex(-1);
    }
    // What rode on the unit stops its own animations, down to the next unit.
    GraphObject::visitChildren(
        &unit,
        [](GraphObject* object) {
            // A unit riding on this one keeps its own animations, and so does what it carries.
            if (object->isKindOf(MovableObject::myClass))
                return false;
            if (object->isKindOf(StationaryObject::myClass))
                of(*object).resetSelfQueue(*object);
            return true;
        },
        false);
}

// Only looks: null when the current root is not a folder of this kind or has no heap folder yet.
// heapObject makes the missing folder.
GraphObject* AnimationContexts::findHeapObject() {
    auto* root = dynamic_cast<NwObjFolder3D*>(currentRoot);
    return root ? root->findChild(NwObjFolder3D::heapFolderName) : nullptr;
}

GraphObject* AnimationContexts::heapObject() {
    if (GraphObject* heap = findHeapObject())
        return heap;
    auto* root = dynamic_cast<NwObjFolder3D*>(currentRoot);
    if (!root)
        return nullptr;
    // A folder never shown, made with no object.
    NwObjFolder3D* heap = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    // findHeapObject searches by this name, so later calls find this folder instead of making a
    // second one.
    heap->setName(NwObjFolder3D::heapFolderName);
    static_cast<Attribute_Bool*>(heap->attribute(GraphObject::showContentAttribute))->set(false);
    static_cast<AttrStringArray*>(heap->attribute(GraphObject::visibleGraphicsAttribute))->set({});
    heap->setFlag(GraphObject::createdWithObject, false);
    root->addChild(heap, 0);
    return heap;
}

// Seconds of a monotonic clock with an unspecified start: only differences between two readings
// mean anything, and changes to the system time do not disturb them.
double AnimationContexts::realTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
