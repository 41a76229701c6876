/*
 * Keeps attributes in step along the chain of derived objects: originAttribute looks up to the
 * attribute with the same index in the origin, while forEachHeir leads down to the owner's heirs.
 * Announcements travel down as long as the value is shared. reinherit and takeStateFrom settle
 * flags first and leave the value itself to the virtual inheritFrom.
 */
#include "Korvant3D/model/Attribute.h"

#include "Korvant3D/model/GraphObject.h"
#include "KorvantBase/MetaClassInitializer.h"

#include <algorithm>

XQHRuntimeClass Attribute::myClass{nullptr, 0, 0, "Attribute", sizeof(Attribute)};

namespace {

const MetaClassInitializer attributeRecord(&Attribute::myClass);

// The heirs of the attribute's owner from the last to the first; the index follows the count
// when a step removes heirs.
template <class Step> void forEachHeir(const GraphObject& owner, Step step) {
    // With five heirs the walk starts at 4; if that step leaves only two, the next index is min(3,
    // 1) = 1, still a valid one.
    for (int i = owner.heirCount() - 1; i >= 0; i = std::min(i - 1, owner.heirCount() - 1))
        step(*owner.heir(i));
}

} // namespace

Attribute* Attribute::originAttribute() const {
    GraphObject* origin = owner_->originLink();
    // An object that is its own origin counts as having none; otherwise an attribute would be told
    // to share with itself.
    return origin && origin != owner_ ? origin->attribute(index()) : nullptr;
}

void Attribute::notifyBeforeChange() {
    if (!hasFlag(attached))
        return;
    owner_->attributeWillChange(this);
    forEachHeir(*owner_, [this](GraphObject& heir) {
        // An heir that owns its value ends the announcement for its branch, since what derives
        // from it looks to that value instead.
        if (Attribute* shared = heir.attribute(index()); shared && !shared->hasFlag(owned))
            shared->notifyBeforeChange();
    });
}

void Attribute::notifyAfterChange(const void* source) {
    if (!hasFlag(attached))
        return;
    owner_->attributeChanged(this, source);
    forEachHeir(*owner_, [this](GraphObject& heir) {
        if (Attribute* shared = heir.attribute(index()); shared && !shared->hasFlag(owned))
            shared->notifyAfterChange(nullptr);
    });
}

void Attribute::propagateToHeirs(bool notify, int mode, bool descend) {
    const int attributeIndex = index();
    forEachHeir(*owner_, [=](GraphObject& heir) {
        GraphObject::visitHeirs(
            &heir,
            [=](GraphObject* object) {
                Attribute* follower = object->attribute(attributeIndex);
                // An attribute with a value set on it is passed over, but the answer below is the
                // same for it, so with descend the walk still goes on to its heirs.
                if (follower && !(follower->hasFlag(owned) && !follower->hasFlag(ownedByDefault)))
                    follower->reinherit(notify, mode);
                return descend;
            },
            true);
    });
}

bool Attribute::reinherit(bool notify, int mode) {
    if (hasFlag(keepOwnValue)) {
        setFlag(ownedByDefault, false);
        return !hasFlag(owned);
    }
    const bool announce = notify && hasFlag(attached);
    if (Attribute* origin = originAttribute()) {
        setFlag(ownedByDefault, false);
        setFlag(connected, origin->hasFlag(connected));
        inheritFrom(origin, announce, mode);
    } else {
        // A nonzero mode marks the value as held by default, which lets propagateToHeirs relink it
        // later; mode 0 leaves the flag as it is.
        if (mode != 0)
            setFlag(ownedByDefault, true);
        inheritFrom(nullptr, announce, mode);
    }
    return !hasFlag(owned);
}

bool Attribute::takeStateFrom(const Attribute& other) {
    setFlag(connected, other.hasFlag(connected));
    if (other.hasFlag(ownedByDefault)) {
        if (hasFlag(keepOwnValue)) {
            setFlag(ownedByDefault, false);
            return !hasFlag(owned);
        }
        Attribute* origin = originAttribute();
        if (origin) {
            setFlag(ownedByDefault, false);
            setFlag(connected, origin->hasFlag(connected));
        } else {
            setFlag(ownedByDefault, true);
        }
        inheritFrom(origin, hasFlag(attached), 1);
        return !hasFlag(owned);
    }
    // At least one side shares here. This attribute first tries to share with its own origin,
    // without announcement; if that origin's value equals the other's, no copy is needed. If it
    // still owns a value afterwards, the caller must copy. Two own values skip this and are always
    // copied.
    if (!other.hasFlag(owned) || !hasFlag(owned)) {
        if (hasFlag(keepOwnValue)) {
            setFlag(ownedByDefault, false);
        } else {
            Attribute* origin = originAttribute();
            if (origin) {
                setFlag(ownedByDefault, false);
                setFlag(connected, origin->hasFlag(connected));
            }
            inheritFrom(origin, false, 0);
        }
        if (hasFlag(owned)) {
            setFlag(ownedByDefault, false);
            return false;
        }
        return isSameKindAndValue(other);
    }
    setFlag(ownedByDefault, false);
    return false;
}

void Attribute::setConnected(bool on) {
    if (hasFlag(connected) == on)
        return;
    const int attributeIndex = index();
    forEachHeir(*owner_, [=](GraphObject& heir) {
        GraphObject::visitHeirs(
            &heir,
            [=](GraphObject* object) {
                Attribute* shared = object->attribute(attributeIndex);
                if (!shared || shared->hasFlag(owned))
                    return false;
                shared->setFlag(connected, on);
                return true;
            },
            true);
    });
    setFlag(connected, on);
    // A sharing attribute takes a private copy, as its coupling may now differ from its origin's.
    // One that already owns its value announces only the coupling, not the uncoupling.
    if (!hasFlag(owned))
        makeOwn(true);
    else if (on)
        notifyAfterChange(nullptr);
}
