/*
 * Gives the render list its type record and clones it by copying, so both lists refer to the same
 * shapes.
 */
#include "platform/jt/JtRenderList.h"

const JtType* JtRenderList::classType() {
    static const JtType type(Jt::toolkitTypeId(204), "JtRenderList", JtBase::classType(),
                             sizeof(JtRenderList), Jt::createDefault<JtRenderList>);
    return &type;
}

JtRef<JtBase> JtRenderList::_virtualClone() const {
    return new JtRenderList(*this);
}
