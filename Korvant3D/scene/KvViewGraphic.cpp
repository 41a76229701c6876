#include "Korvant3D/scene/KvViewGraphic.h"

const JtType* KvViewGraphic::classType() {
    static const JtType type(JtTypeId::fromGuid(0xA29DDE8D, 0xC9FB, 0x4961,
                                                {0xA2, 0x26, 0xDA, 0x5C, 0x1C, 0xA0, 0x72, 0x51}),
                             "KvViewGraphic", KvGroup::classType(), sizeof(KvViewGraphic),
                             Jt::createDefault<KvViewGraphic>);
    return &type;
}

JtRef<JtBase> KvViewGraphic::_virtualClone() const {
    return new KvViewGraphic(*this);
}
