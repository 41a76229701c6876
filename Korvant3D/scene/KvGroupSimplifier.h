// The simplifier that takes out group levels: a copy of the graphic without empty groups and
// without groups that only hold one child of their own. The engine's group nodes (objects,
// graphic groups, state groups) are never taken out.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtSimplifier.h"

class KORVANT_3D_API KvGroupSimplifier : public JtSimplifier {
    JT_DECLARE_TYPE
public:
    KvGroupSimplifier();
    JtRef<JtBase> _virtualClone() const override;

protected:
    KvGroupSimplifier(const KvGroupSimplifier& other);

    // Works on a copy below the working root: every node is reduced after its children.
    bool _apply(const JtNode& root, JtRef<JtNode>& result) override;
    // Reduces one node of the copy, which may give its place in its parents to another node.
    virtual void reduceNode(JtRef<JtNode> node);
    // A group of the user's geometry, which the reductions may take out.
    static bool isReducible(const JtNode& node);
    // The node takes the other's name when it has none of its own.
    static void inheritName(JtNode& node, const JtNode& from);

private:
    // The node at the index of the parent, after its children.
    void reduceBelow(JtGroup& parent, int index);

    JtRef<JtInstance> workingRoot_;
};
