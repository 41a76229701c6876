/*
 * Registers the caption's runtime type and clones it; the copy constructor passes on the group
 * part alone, so a clone starts with an empty texture reference.
 */
#include "Korvant3D/scene/KvCaption.h"

const JtType* KvCaption::classType() {
    static const JtType type(JtTypeId::fromGuid(0x3528030A, 0x90C4, 0x483A,
                                                {0x92, 0x45, 0x43, 0x03, 0xEB, 0x85, 0xA5, 0xA6}),
                             "KvCaption", KvGroup::classType(), sizeof(KvCaption),
                             Jt::createDefault<KvCaption>);
    return &type;
}

JtRef<JtBase> KvCaption::_virtualClone() const {
    return new KvCaption(*this);
}
