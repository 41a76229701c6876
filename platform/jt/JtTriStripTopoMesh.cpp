/*
 * Describes the triangle strip mesh to the type system, default creation included, and clones it
 * through its protected copy constructor.
 */
#include "platform/jt/JtTriStripTopoMesh.h"

const JtType* JtTriStripTopoMesh::classType() {
    static const JtType type(Jt::toolkitTypeId(81), "JtTriStripTopoMesh", JtTopoMesh::classType(),
                             sizeof(JtTriStripTopoMesh), Jt::createDefault<JtTriStripTopoMesh>);
    return &type;
}

JtRef<JtBase> JtTriStripTopoMesh::_virtualClone() const {
    return new JtTriStripTopoMesh(*this);
}
