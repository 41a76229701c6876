// A group that places one child once more: the node of a product structure that holds a part
// or an assembly under a transform of its own.
#pragma once

#include "platform/jt/JtGroup.h"

class JT_API JtInstance : public JtGroup {
    JT_DECLARE_TYPE
public:
    JtInstance() = default;

    // False once the instance has its child.
    bool insertChild(int index, const JtRef<JtNode>& node) override;

    JtRef<JtBase> _virtualClone() const override;

protected:
    JtInstance(const JtInstance&) = default;
};
