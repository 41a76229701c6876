// The state a shape is drawn in: the attributes in force for it, one per slot (transform,
// material, lights, fog, draw style, shader effects), and a texture image per texture unit.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtExport.h"
#include "platform/jt/JtTexImage.h"

#include <array>

class JT_API JtState {
public:
    static constexpr int s_iPosXform = 0;
    static constexpr int s_iPosMtl = 1;
    static constexpr int s_iPosLight = 2;
    static constexpr int s_iPosFog = 3;
    static constexpr int s_iPosDStyle = 4;
    static constexpr int s_iPosShadFX = 5;
    // Holds an image per texture unit (setTexImage, texImage), not an attribute.
    static constexpr int s_iPosTex = 6;
    static constexpr int numSlots = 7;
    static constexpr int numTexUnits = 8;

    // The class an attribute of the slot is of; null for the texture slot and outside.
    static const JtType* slotType(int slot);
    // Null empties the slot. False, and nothing changes, for the texture slot, a slot outside
    // or an attribute of another class than the slot's.
    bool setAttribute(int slot, const JtRef<JtAttribute>& attribute);
    // Null for an empty slot, the texture slot and outside.
    JtAttribute* attribute(int slot) const {
        return isAttributeSlot(slot) ? slots_[slot].get() : nullptr;
    }
    // The slot's attribute as its class, null when empty.
    template <class T> const T* attributeAs(int slot) const {
        const JtAttribute* held = attribute(slot);
        return held && held->isA(T::classType()) ? static_cast<const T*>(held) : nullptr;
    }

    // Null empties the unit; false, and nothing changes, for a unit outside.
    bool setTexImage(int unit, const JtRef<JtTexImage>& image);
    // Null for an empty unit or one outside.
    JtTexImage* texImage(int unit) const;

private:
    static bool isAttributeSlot(int slot) {
        return slot >= 0 && slot < numSlots && slot != s_iPosTex;
    }

    std::array<JtRef<JtAttribute>, numSlots> slots_;
    std::array<JtRef<JtTexImage>, numTexUnits> texImages_;
};
