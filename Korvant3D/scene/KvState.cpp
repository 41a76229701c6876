/*
 * Registers the indicator's node type, clones it together with its state bit, and finds its name
 * through the bit.
 */
#include "Korvant3D/scene/KvState.h"

#include "Korvant3D/model/SpecInterface.h"

const JtType* KvState::classType() {
    static const JtType type(JtTypeId::fromGuid(0xDB917C77, 0x572B, 0x4E21,
                                                {0x91, 0x3E, 0x29, 0xA8, 0x15, 0x32, 0x1A, 0x6F}),
                             "KvState", KvGroup::classType(), sizeof(KvState),
                             Jt::createDefault<KvState>);
    return &type;
}

JtRef<JtBase> KvState::_virtualClone() const {
    return new KvState(*this);
}

// Names.
std::u16string KvState::stateName() const {
    // Names are looked up by style index, so the bit has to be converted first.
    return SpecInterface::stateStyleName(SpecInterface::styleIndexOf(stateBit_));
}
