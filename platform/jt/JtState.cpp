/*
 * Keeps the current attributes by slot and the texture images by unit, checking index and type
 * before anything is stored.
 */
#include "platform/jt/JtState.h"

#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtXform.h"

namespace {

using SlotTypeFunction = const JtType* (*)();
// By slot; the texture slot has none.
constexpr std::array<SlotTypeFunction, JtState::numSlots> slotTypes = {
    JtXform::classType,
    JtMaterial::classType,
    JtLightSet::classType,
    JtFog::classType,
    JtDrawStyle::classType,
    JtShaderEffects::classType,
    nullptr,
};

} // namespace

// The table must follow the slot numbering, and isAttributeSlot must turn away the texture slot,
// whose null entry cannot be called.
const JtType* JtState::slotType(int slot) {
    return isAttributeSlot(slot) ? slotTypes[slot]() : nullptr;
}

// A null attribute passes the type check and empties the slot; a refused one leaves the slot as it
// was.
bool JtState::setAttribute(int slot, const JtRef<JtAttribute>& attribute) {
    if (!isAttributeSlot(slot) || (attribute && !attribute->isA(slotType(slot))))
        return false;
    slots_[slot] = attribute;
    return true;
}

bool JtState::setTexImage(int unit, const JtRef<JtTexImage>& image) {
    if (unit < 0 || unit >= numTexUnits)
        return false;
    texImages_[unit] = image;
    return true;
}

JtTexImage* JtState::texImage(int unit) const {
    return unit >= 0 && unit < numTexUnits ? texImages_[unit].get() : nullptr;
}
