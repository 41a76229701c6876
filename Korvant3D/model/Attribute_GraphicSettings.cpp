/*
 * Tracks, with the owned flag and a shared pointer, whether an object has a box of its own or uses
 * that of its source. Going from sharing to owning makes a new empty box, so the source's box is
 * not overwritten; going back takes the source's pointer. Each later change of the pointer is
 * followed by propagateToHeirs, because heirs would otherwise go on holding the earlier box. The
 * automatic graphics switch of the owner can veto inheriting.
 */
#include "Korvant3D/model/Attribute_GraphicSettings.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass Attribute_GraphicSettings::myClass{
    &Attribute::myClass, 0, 0, "Attribute_GraphicSettings", sizeof(Attribute_GraphicSettings)};

namespace {

const MetaClassInitializer attributeGraphicSettingsRecord(&Attribute_GraphicSettings::myClass);

// The owner's switch of automatic graphics when the owner set it itself; null otherwise.
const Attribute_Bool* ownAutoGraphicsSwitch(const GraphObject* owner) {
    const Attribute* attribute =
        owner ? owner->attribute(GraphObject::autoGraphicsActiveAttribute) : nullptr;
    // A switch that is owned only by default does not count as set by the owner.
    if (!attribute || attribute->getMetaClass() != &Attribute_Bool::myClass ||
        !attribute->hasFlag(Attribute::owned) || attribute->hasFlag(Attribute::ownedByDefault))
        return nullptr;
    return static_cast<const Attribute_Bool*>(attribute);
}

// The value in effect, whether own or inherited; a null object or a missing switch counts as off.
bool autoGraphicsOf(const GraphObject* object) {
    const Attribute* attribute =
        object ? object->attribute(GraphObject::autoGraphicsActiveAttribute) : nullptr;
    return attribute && attribute->getMetaClass() == &Attribute_Bool::myClass &&
           static_cast<const Attribute_Bool*>(attribute)->value();
}

} // namespace

Attribute_GraphicSettings::Attribute_GraphicSettings(GraphObject* owner, std::uint32_t key,
                                                     const Attribute* source, int mode)
    : Attribute(owner, key) {
    const auto* same = source && source->isSameKind(*this)
                           ? static_cast<const Attribute_GraphicSettings*>(source)
                           : nullptr;
    // An owning source in mode 2 or above gives the new attribute an own box, which starts empty
    // instead of copying the source's. In mode 1, or when the source itself shares, both point at
    // one box and owned is cleared.
    if (!same || (mode >= 2 && same->hasFlag(owned))) {
        value_ = std::make_shared<GraphicSettingsBox>();
        if (same)
            setFlag(ownedByDefault, same->hasFlag(ownedByDefault));
    } else {
        value_ = same->value_;
        setFlag(owned, false);
    }
    if (same)
        setFlag(connected, same->hasFlag(connected));
}

void Attribute_GraphicSettings::setValue(const GraphicSettingsBox& box) {
    notifyBeforeChange();
    // An own box is overwritten in place, so heirs that share it see the new content without
    // propagation. A sharing attribute must get a new box first, or the write would change the
    // source's.
    if (hasFlag(owned)) {
        *value_ = box;
    } else {
        value_ = std::make_shared<GraphicSettingsBox>();
        setFlag(owned, true);
        propagateToHeirs(false, 0, true);
    }
    notifyAfterChange(nullptr);
}

void Attribute_GraphicSettings::adoptDefault(bool notify, int mode) {
    if (notify)
        notifyBeforeChange();
    // Replaced even when the attribute already owns a box: earlier measurements are dropped, and
    // heirs have to be moved to the new box.
    value_ = std::make_shared<GraphicSettingsBox>();
    setFlag(owned, true);
    propagateToHeirs(notify, mode, true);
    if (notify)
        notifyAfterChange(nullptr);
}

void Attribute_GraphicSettings::assignFrom(const Attribute& other) {
    if (!other.isSameKind(*this))
        return;
    notifyBeforeChange();
    // The box is dealt with here only when takeStateFrom returns false. An owner copies the
    // other's content, while a sharer becomes an owner with an empty box.
    if (!takeStateFrom(other)) {
        if (hasFlag(owned)) {
            *value_ = *static_cast<const Attribute_GraphicSettings&>(other).value_;
        } else {
            value_ = std::make_shared<GraphicSettingsBox>();
            setFlag(owned, true);
            propagateToHeirs(false, 0, true);
        }
    }
    notifyAfterChange(nullptr);
}

// Only the owner counts the box, so one shared by several heirs is not added up repeatedly.
std::size_t Attribute_GraphicSettings::memUsage() const {
    return Attribute::memUsage() + (hasFlag(owned) ? sizeof(GraphicSettingsBox) : 0);
}

std::unique_ptr<Attribute> Attribute_GraphicSettings::clone(int mode, GraphObject* newOwner) const {
    auto copy = std::make_unique<Attribute_GraphicSettings>(newOwner ? newOwner : owner(), key(),
                                                            this, mode);
    copy->assignFrom(*this);
    return copy;
}

// An attribute that already owns keeps its box and what was measured in it; adoptDefault would
// empty it.
void Attribute_GraphicSettings::makeOwn(bool notify) {
    if (!hasFlag(owned))
        adoptDefault(notify && hasFlag(attached), 0);
}

// Compares pointers, not contents: two separate boxes that are both unset do not share.
bool Attribute_GraphicSettings::sharesValueWith(const Attribute& other) const {
    return other.isSameKind(*this) &&
           static_cast<const Attribute_GraphicSettings&>(other).value_ == value_;
}

void Attribute_GraphicSettings::inheritFrom(Attribute* source, bool notify, int mode) {
    if (!source) {
        if (!hasFlag(owned))
            adoptDefault(notify, mode);
        return;
    }
    if (!source->isSameKind(*this))
        return;
    // Example: the owner turned automatic graphics off itself while the source's owner has them
    // on, so the graphics stay separate. A non-null switch implies a non-null owner, which the
    // lines below rely on.
    if (ownAutoGraphicsSwitch(owner()) &&
        autoGraphicsOf(owner()) != autoGraphicsOf(source->owner())) {
        if (hasFlag(owned))
            return;
        // With automatic graphics off, the default group no longer counts as generated. This is
        // reached only when the attribute was sharing until now.
        if (!autoGraphicsOf(owner()) && owner()->sceneNode())
            if (KvGraphic* group = getDefaultGraphicGroup(*owner()->sceneNode()))
                group->setGraphicFlag(KvGraphic::generated, false);
        adoptDefault(notify && hasFlag(attached), mode);
        return;
    }
    if (notify)
        notifyBeforeChange();
    // The flag and the pointer change before the heirs are told, so that they take over the
    // source's box and not the one being left.
    setFlag(owned, false);
    value_ = static_cast<Attribute_GraphicSettings*>(source)->value_;
    propagateToHeirs(notify, mode, false);
    if (notify)
        notifyAfterChange(nullptr);
}
