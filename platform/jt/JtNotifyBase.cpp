#include "platform/jt/JtNotifyBase.h"

const JtType* JtNotifyBase::classType() {
    static const JtType type(Jt::toolkitTypeId(2), "JtNotifyBase", JtBase::classType(),
                             sizeof(JtNotifyBase), nullptr);
    return &type;
}
