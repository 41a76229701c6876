#include "platform/jt/JtBasePtrPropAtom.h"

const JtType* JtBasePtrPropAtom::classType() {
    // Made only in code: a pointer has no meaning in a stored scene.
    static const JtType type(Jt::toolkitTypeId(218), "JtBasePtrPropAtom", JtPropAtom::classType(),
                             sizeof(JtBasePtrPropAtom), nullptr);
    return &type;
}

JtRef<JtBase> JtBasePtrPropAtom::_virtualClone() const {
    return new JtBasePtrPropAtom(*this);
}
