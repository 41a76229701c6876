// A group that carries a product structure's metadata (as properties), among them the length
// unit its coordinates are in.
#pragma once

#include "platform/jt/JtGroup.h"

class JT_API VisMetaDataNode : public JtGroup {
    JT_DECLARE_TYPE
public:
    VisMetaDataNode() = default;
    JtRef<JtBase> _virtualClone() const override;

protected:
    VisMetaDataNode(const VisMetaDataNode&) = default;
};
