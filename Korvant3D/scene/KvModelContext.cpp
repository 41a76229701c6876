/*
 * Registers the engine's model context as a type of its own below Jt::ModelContext, under a fixed
 * GUID and with a default factory, and clones it by copy construction.
 */
#include "Korvant3D/scene/KvModelContext.h"

const JtType* KvModelContext::classType() {
    static const JtType type(JtTypeId::fromGuid(0xAA4A1B9A, 0xABF0, 0x4588,
                                                {0x9D, 0x48, 0x87, 0x56, 0x7A, 0x1E, 0xE0, 0x90}),
                             "KvModelContext", Jt::ModelContext::classType(),
                             sizeof(KvModelContext), Jt::createDefault<KvModelContext>);
    return &type;
}

JtRef<JtBase> KvModelContext::_virtualClone() const {
    return new KvModelContext(*this);
}
