// A topology mesh whose strips are triangle strips.
#pragma once

#include "platform/jt/JtShape.h"

class JT_API JtTriStripTopoMesh : public JtTopoMesh {
    JT_DECLARE_TYPE
public:
    JtTriStripTopoMesh() = default;
    JtRef<JtBase> _virtualClone() const override;

protected:
    JtTriStripTopoMesh(const JtTriStripTopoMesh&) = default;
    ~JtTriStripTopoMesh() override = default;
};
