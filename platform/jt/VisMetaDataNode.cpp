/*
 * Describes the node type once, under toolkit id 40 with JtGroup as its base, and clones through
 * the copy constructor.
 */
#include "platform/jt/VisMetaDataNode.h"

const JtType* VisMetaDataNode::classType() {
    static const JtType type(Jt::toolkitTypeId(40), "VisMetaDataNode", JtGroup::classType(),
                             sizeof(VisMetaDataNode), Jt::createDefault<VisMetaDataNode>);
    return &type;
}

JtRef<JtBase> VisMetaDataNode::_virtualClone() const {
    return new VisMetaDataNode(*this);
}
