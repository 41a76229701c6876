// A topology mesh whose strips are line strips: two indices make a strip, and there are no
// triangles.
#pragma once

#include "platform/jt/JtShape.h"

class JT_API JtLineStripTopoMesh : public JtTopoMesh {
    JT_DECLARE_TYPE
public:
    JtLineStripTopoMesh() = default;
    JtRef<JtBase> _virtualClone() const override;

protected:
    JtLineStripTopoMesh(const JtLineStripTopoMesh&) = default;
    ~JtLineStripTopoMesh() override = default;
    std::size_t minPrimitiveLength() const override { return 2; }
    bool makesTriangles() const override { return false; }
};
