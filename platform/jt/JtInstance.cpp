/*
 * Limits a group to a single child: insertion is refused once one is held, and otherwise the
 * group's own checks decide.
 */
#include "platform/jt/JtInstance.h"

const JtType* JtInstance::classType() {
    static const JtType type(Jt::toolkitTypeId(39), "JtInstance", JtGroup::classType(),
                             sizeof(JtInstance), Jt::createDefault<JtInstance>);
    return &type;
}

bool JtInstance::insertChild(int index, const JtRef<JtNode>& node) {
    return numChildren() == 0 && JtGroup::insertChild(index, node);
}

JtRef<JtBase> JtInstance::_virtualClone() const {
    return new JtInstance(*this);
}
