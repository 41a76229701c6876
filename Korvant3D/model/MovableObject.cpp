#include "Korvant3D/model/MovableObject.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "KorvantBase/MetaClassInitializer.h"

#include <cstdint>

XQHRuntimeClass MovableObject::myClass{&GraphObject::myClass, 0, 0, "MovableObject",
                                       sizeof(MovableObject)};

namespace {

const MetaClassInitializer movableObjectRecord(&MovableObject::myClass);

} // namespace

// MU instances.

MovableObject::~MovableObject() {
    AnimationContexts::unregisterUnit(*this);
    leaveInstanceTable();
}

MovableObject* MovableObject::instanceClass() const {
    GraphObject* origin = originLink();
    if (!hasRealOrigin() || !origin->isKindOf(MovableObject::myClass))
        return nullptr;
    return static_cast<MovableObject*>(origin);
}

MovableInstanceTable& MovableObject::ownInstanceTable() {
    if (!instanceTable_)
        instanceTable_ = std::make_unique<MovableInstanceTable>();
    return *instanceTable_;
}

void MovableObject::leaveInstanceTable() {
    MovableObject* owner = instanceClass();
    if (owner && owner->instanceTable_ && instanceNumber_ > 0)
        owner->instanceTable_->remove(instanceNumber_, this);
}

void MovableObject::assignInstanceNumber() {
    MovableObject* owner = instanceClass();
    if (!owner)
        return;
    MovableInstanceTable& table = owner->ownInstanceTable();
    if (instanceNumber_ > 0) {
        const MovableObject* holder = table.instance(instanceNumber_);
        if (!holder || holder == this) {
            table.enter(instanceNumber_, this);
            return;
        }
    }
    instanceNumber_ = table.highestNumber() + 1;
    table.enter(instanceNumber_, this);
}

void MovableObject::registerInstance(int number) {
    MovableObject* owner = instanceClass();
    if (!owner)
        return;
    leaveInstanceTable();
    owner->ownInstanceTable().enter(number, this);
    instanceNumber_ = number;
}

void MovableObject::placeInstance(GraphObject* newParent, MovableObject* instance,
                                  NwObj* coreObject, const char* name, int number) {
    if (!newParent || !instance)
        return;
    // Already there it goes to the end, as the newest child.
    if (instance->parent() == newParent)
        newParent->removeChild(instance);
    newParent->addChild(instance, 1);
    instance->setName(name);
    instance->assignInstanceNumber();
    for (GraphObject* child = instance->firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(MovableObject::myClass))
            static_cast<MovableObject*>(child)->assignInstanceNumber();
    instance->registerInstance(number);
    instance->setFlag(createdWithObject, false);
    instance->linkCoreObject(coreObject, false);
}

// Animation.

void MovableObject::unlinkCoreObject() {
    AnimationContexts::unregisterUnit(*this);
    GraphObject::unlinkCoreObject();
}
