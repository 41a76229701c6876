/*
 * Builds an object's state display from a bit mask and reports the memory it takes. Clones copy
 * the group, while the indicators themselves come from the StateDisplay functions.
 */
#include "Korvant3D/scene/KvStateGroup.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "platform/jt/JtGroup.h"

const JtType* KvStateGroup::classType() {
    static const JtType type(JtTypeId::fromGuid(0xFBD6B43B, 0x159F, 0x4028,
                                                {0x98, 0x40, 0x5D, 0x38, 0x22, 0x78, 0x51, 0x51}),
                             "KvStateGroup", KvGraphic::classType(), sizeof(KvStateGroup),
                             Jt::createDefault<KvStateGroup>);
    return &type;
}

KvStateGroup::KvStateGroup() : KvGraphic(Nameless{}, pickable | selectable) {}

KvStateGroup::KvStateGroup(std::uint32_t stateMask) : KvStateGroup() {
    // The frame is added first so that it stands before the indicators; an empty mask gets no
    // frame.
    if (stateMask != 0 && stateDisplayType() == stateTowerDisplay)
        appendChild(JtRef<JtNode>(makeStateTowerFrame()));
    // Mask 0x5 gives two indicators, for 0x1 and then 0x4. Bits above the known range are ignored.
    for (std::uint32_t bit = 1; bit <= allStateBits; bit <<= 1) {
        if (stateMask & bit)
            appendChild(JtRef<JtNode>(makeState(bit)));
    }
}

// The argument is ignored, as the visibility is decided by each state's own mask.
void KvStateGroup::applyVisibility(bool) {
    setTravMask(JtNode::allViews);
}

JtRef<JtBase> KvStateGroup::_virtualClone() const {
    return new KvStateGroup(*this);
}

std::uint64_t KvStateGroup::memUsage() const {
    const GraphObject* object = getGraphObject();
    const Attribute* states =
        object ? object->attribute(GraphObject::stateSettingsAttribute) : nullptr;
    if (!states || states->hasFlag(Attribute::owned))
        return KvGroup::memUsage();
    // Shared geometry is left out here, or it would be counted again for each object using it.
    std::uint64_t size = ownSize(*this);
    for (int i = 0; i < numChildren(); ++i)
        if (child(i)->isA(KvState::classType()))
            size += ownSize(*child(i));
    return size;
}
