#include "platform/jt/JtAttribute.h"

const JtType* JtAttribute::classType() {
    static const JtType type(Jt::toolkitTypeId(9), "JtAttribute", JtPropBase::classType(),
                             sizeof(JtAttribute), nullptr);
    return &type;
}
