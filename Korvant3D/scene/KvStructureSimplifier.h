// The simplifier that flattens a graphic's structure: groups give their children to the group
// above them, a level-of-detail group keeps only its finest level, and triangle-strip shapes of
// one group that look alike (same kind, material, texture and vertex data) become one shape.
#pragma once

#include "Korvant3D/scene/KvGroupSimplifier.h"

class JtGroup;

class KORVANT_3D_API KvStructureSimplifier : public KvGroupSimplifier {
    JT_DECLARE_TYPE
public:
    KvStructureSimplifier() = default;
    JtRef<JtBase> _virtualClone() const override;

protected:
    KvStructureSimplifier(const KvStructureSimplifier&) = default;
    void reduceNode(JtRef<JtNode> node) override;

private:
    // The node gives its place in its parents to its child at the index.
    static void replaceByChild(JtGroup& node, int index);
    static void mergeShapes(JtGroup& node);
};
