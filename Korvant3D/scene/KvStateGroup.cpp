#include "Korvant3D/scene/KvStateGroup.h"

const JtType* KvStateGroup::classType() {
    static const JtType type(JtTypeId::fromGuid(0xFBD6B43B, 0x159F, 0x4028,
                                                {0x98, 0x40, 0x5D, 0x38, 0x22, 0x78, 0x51, 0x51}),
                             "KvStateGroup", KvGraphic::classType(), sizeof(KvStateGroup),
                             Jt::createDefault<KvStateGroup>);
    return &type;
}

KvStateGroup::KvStateGroup() : KvGraphic(Nameless{}, pickable | selectable) {}

void KvStateGroup::applyVisibility(bool) {
    setTravMask(JtNode::allViews);
}

JtRef<JtBase> KvStateGroup::_virtualClone() const {
    return new KvStateGroup(*this);
}
