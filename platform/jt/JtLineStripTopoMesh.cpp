/*
 * Registers the line strip mesh type under the topological mesh and lets it be created by type and
 * cloned through its copy constructor.
 */
#include "platform/jt/JtLineStripTopoMesh.h"

const JtType* JtLineStripTopoMesh::classType() {
    static const JtType type(Jt::toolkitTypeId(82), "JtLineStripTopoMesh", JtTopoMesh::classType(),
                             sizeof(JtLineStripTopoMesh), Jt::createDefault<JtLineStripTopoMesh>);
    return &type;
}

JtRef<JtBase> JtLineStripTopoMesh::_virtualClone() const {
    return new JtLineStripTopoMesh(*this);
}
