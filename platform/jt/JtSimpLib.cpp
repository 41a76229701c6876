/*
 * Copies scene graphs, passes attributes and properties from node to node, and builds sphere
 * directions by splitting an octahedron. cloneLG checks that both ends are groups, then a
 * SceneCopier walks down from the input: copyChildren picks the children, and copy clones each one
 * and calls copyChildren again for groups. The map from input node to copy lives for one cloneLG
 * call, so a shared node stays shared in the result, while a second call makes new copies.
 */
#include "platform/jt/JtSimpLib.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRangeLOD.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

const JtRef<JtStringPropAtom>& Jt::jtPropOrig() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_ORIG")));
    return key;
}

namespace {

struct SceneCopier {
    std::uint32_t travMask;
    int lod;
    bool keepPolylines;
    std::unordered_map<const JtNode*, JtRef<JtNode>> copies;

    // All bits of the mask must be set in the node: with travMask 6 a node of mask 4 is left out
    // and one of mask 7 kept. A rejected group takes its whole subtree with it.
    bool keeps(const JtNode& node) const {
        if ((node.travMask() & travMask) != travMask)
            return false;
        return keepPolylines || !node.isA(JtLineStripSet::classType());
    }

    void copyChildren(const JtGroup& from, JtGroup& to) {
        int first = 0;
        int last = from.numChildren() - 1;
        // With lod 5 and three children, last is 2 and only child 2 is copied. Without children
        // last is -1 and the loop does not run.
        if (lod >= 0 && from.isA(JtRangeLOD::classType()) && last >= 0)
            first = last = std::min(lod, last);
        for (int i = first; i <= last; ++i) {
            const JtNode& child = *from.child(i);
            if (keeps(child))
                to.appendChild(copy(child));
        }
    }

    JtRef<JtNode> copy(const JtNode& node) {
        if (auto found = copies.find(&node); found != copies.end())
            return found->second;
        JtRef<JtNode> made(static_cast<JtNode*>(node._virtualClone().get()));
        // Entered before the children are visited, so that a later meeting with this node finds
        // the copy instead of cloning it again.
        copies.emplace(&node, made);
        if (made->isA(JtShape::classType()))
            made->addProp(Jt::jtPropOrig(),
                          makeJtRef<JtBasePtrPropAtom>(const_cast<JtNode*>(&node)));
        if (made->isA(JtGroup::classType())) {
            auto& group = static_cast<JtGroup&>(*made);
            // Children the clone came with must go first; otherwise those that keeps or the level
            // choice leaves out would stay in the result.
            group.removeAllChildren();
            copyChildren(static_cast<const JtGroup&>(node), group);
        }
        return made;
    }
};

} // namespace

bool Jt::cloneLG(const JtNode& input, JtNode& target, std::uint32_t travMask, int lod,
                 bool keepPolylines) {
    if (!input.isA(JtGroup::classType()))
        return true;
    if (!target.isA(JtGroup::classType()))
        return static_cast<const JtGroup&>(input).numChildren() == 0;
    SceneCopier copier{travMask, lod, keepPolylines, {}};
    copier.copyChildren(static_cast<const JtGroup&>(input), static_cast<JtGroup&>(target));
    return true;
}

bool Jt::copyAttrProps(const JtNode& source, JtNode& target) {
    for (int i = 0; i < source.numAttributes(); ++i) {
        const JtAttribute& attribute = *source.attribute(i);
        if (target.findAttribute(attribute.type()) >= 0)
            continue;
        JtRef<JtAttribute> copy(static_cast<JtAttribute*>(attribute._virtualClone().get()));
        // A failure here or below leaves what was already added on the target.
        if (!target.appendAttribute(copy))
            return false;
    }
    for (int i = 0; i < source.numProps(); ++i) {
        const JtPropBase::Entry& entry = source.prop(i);
        // Unlike the attributes, key and value are handed over without being cloned here.
        if (!target.addProp(entry.first, entry.second))
            return false;
    }
    return true;
}

namespace {
using Direction = std::array<float, 3>;

Direction unit(const Direction& v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}
} // namespace

std::vector<std::array<float, 3>> Jt::tessellateSphere(int level) {
    std::vector<Direction> points{{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    using Triangle = std::array<int, 3>;
    std::vector<Triangle> triangles;
    // One end of each axis per triangle gives the 2 x 2 x 2 = 8 faces.
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5})
                triangles.push_back({x, y, z});
    for (int round = 0; round < std::clamp(level, 0, 6); ++round) {
        // The middle of each edge once, however many triangles share it.
        std::map<std::pair<int, int>, int> middles;
        const auto middle = [&](int a, int b) {
            // Smaller index first, so that edges 0-2 and 2-0 share one entry. The size passed to
            // emplace is the index the new point gets.
            const auto key = std::minmax(a, b);
            auto [found, added] = middles.emplace(key, static_cast<int>(points.size()));
            if (added) {
                const Direction& p = points[static_cast<std::size_t>(a)];
                const Direction& q = points[static_cast<std::size_t>(b)];
                // The sum is never zero, as no edge joins opposite points: (1,0,0) and (0,1,0)
                // give (1,1,0), scaled to about (0.707,0.707,0).
                points.push_back(unit({p[0] + q[0], p[1] + q[1], p[2] + q[2]}));
            }
            return found->second;
        };
        std::vector<Triangle> finer;
        for (const Triangle& t : triangles) {
            const int ab = middle(t[0], t[1]);
            const int bc = middle(t[1], t[2]);
            const int ca = middle(t[2], t[0]);
            finer.push_back({t[0], ab, ca});
            finer.push_back({ab, t[1], bc});
            finer.push_back({ca, bc, t[2]});
            finer.push_back({ab, bc, ca});
        }
        triangles = std::move(finer);
    }
    return points;
}
