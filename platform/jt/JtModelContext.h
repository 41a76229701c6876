// The context of one scene: its logical scene graphs (the root nodes of what it shows) and the
// attributes that hold for the whole scene, such as its lights.
#pragma once

#include "platform/jt/JtNode.h"

#include <vector>

namespace Jt {

class JT_API ModelContext : public JtNotifyBase {
    JT_DECLARE_TYPE
public:
    ModelContext() = default;
    ~ModelContext() override;

    // False for a null node or one that is already a scene graph of a context.
    bool addLogicalSceneGraph(const JtRef<JtNode>& node);
    bool removeLogicalSceneGraph(const JtNode* node);
    int numLogicalSceneGraphs() const { return static_cast<int>(sceneGraphs_.size()); }
    JtNode* logicalSceneGraph(int index) const;

    // Takes the place of the context's attribute of the same type, or joins the attributes.
    // False for none.
    bool replaceAttribute(const JtRef<JtAttribute>& attribute);
    // The context's attribute of exactly that type, null when it has none.
    JtAttribute* findAttribute(const JtType* type) const;

    // The copy has the same attributes and no scene graphs (a node is in one context only).
    JtRef<JtBase> _virtualClone() const override;

protected:
    ModelContext(const ModelContext& other);

private:
    std::vector<JtRef<JtNode>> sceneGraphs_;
    std::vector<JtRef<JtAttribute>> attributes_;
};

} // namespace Jt
