/*
 * Registers the flow diagram's node type with a default factory and clones it by copy
 * construction, so a clone refers to the same view as its source.
 */
#include "Korvant3D/scene/KvSankeyFlows.h"

const JtType* KvSankeyFlows::classType() {
    static const JtType type(JtTypeId::fromGuid(0xFA069270, 0xEEE0, 0x418E,
                                                {0xAD, 0x9F, 0xB6, 0xC1, 0x38, 0x87, 0xA4, 0x4A}),
                             "KvSankeyFlows", KvViewGraphic::classType(), sizeof(KvSankeyFlows),
                             Jt::createDefault<KvSankeyFlows>);
    return &type;
}

JtRef<JtBase> KvSankeyFlows::_virtualClone() const {
    return new KvSankeyFlows(*this);
}
