/*
 * Flattens a graphic one group at a time. reduceNode drops an empty group, lets a single child
 * take its group's place, and otherwise merges matching shapes before it hands the remaining
 * children to the parent. Whenever a group disappears, its attributes are pushed down to the
 * children first, and children shared with other parents are copied before that, so that other
 * places in the scene do not change. Merging instead writes each shape's placement into its
 * vertices.
 */
#include "Korvant3D/scene/KvStructureSimplifier.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "platform/jt/JtClone.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtShape.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Row vector times matrix, with the translation in row 3. A w of 1 moves points, and a w of 0
// leaves the translation out for directions.
std::array<float, 3> transformed(const std::array<float, 3>& v, const Matrix4d& m, double w) {
    std::array<float, 3> out{};
    for (std::size_t c = 0; c < 3; ++c)
        out[c] = static_cast<float>(v[0] * m(0, c) + v[1] * m(1, c) + v[2] * m(2, c) + w * m(3, c));
    return out;
}

std::array<float, 3> normalised(std::array<float, 3> v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is returned as it is, which avoids a division by zero.
    if (length > 0)
        for (float& c : v)
            c = static_cast<float>(c / length);
    return v;
}

// The shape's vertices, placed by the matrix, and its strips go into the mesh.
void appendPlaced(TopoMeshWriteLock& target, const JtTopoMesh& source, const Matrix4d& placement) {
    // Strips index into their own mesh, so they are shifted by the number of vertices already
    // present: with 10 in the target, the strip 0, 1, 2 becomes 10, 11, 12.
    const std::int32_t first = target.mesh().numVertices();
    for (int i = 0; i < source.numVertices(); ++i) {
        JtTopoMesh::Vertex vertex = source.vertex(i);
        vertex.position = transformed(vertex.position, placement, 1);
        vertex.normal = normalised(transformed(vertex.normal, placement, 0));
        target.mesh().addVertex(target.lock(), vertex);
    }
    for (int p = 0; p < source.numPrimitives(); ++p) {
        std::vector<std::int32_t> strip;
        for (std::int32_t index : source.primitive(p))
            strip.push_back(index + first);
        target.mesh().addPrimitive(target.lock(), strip);
    }
}

// Placement is not compared, because appendPlaced works it into the vertices; shapes in different
// positions can therefore still be merged. The bindings must agree since one mesh has a single
// vertex layout.
bool alike(const JtTriStripSet& a, const JtTriStripSet& b) {
    return a.type() == b.type() && sameMaterial(findUserMaterial(a), findUserMaterial(b)) &&
           sameTexImage(findTexImage(a), findTexImage(b)) && a.bindings() == b.bindings();
}

} // namespace

const JtType* KvStructureSimplifier::classType() {
    static const JtType type(JtTypeId::fromGuid(0x8C2F6A13, 0x71B0, 0x4E5D,
                                                {0xB3, 0x09, 0x6E, 0x2A, 0x95, 0x1F, 0x40, 0xC8}),
                             "KvStructureSimplifier", KvGroupSimplifier::classType(),
                             sizeof(KvStructureSimplifier),
                             Jt::createDefault<KvStructureSimplifier>);
    return &type;
}

JtRef<JtBase> KvStructureSimplifier::_virtualClone() const {
    return new KvStructureSimplifier(*this);
}

// The reference is taken by value so that the node lives on while its parents let go of it.
void KvStructureSimplifier::reduceNode(JtRef<JtNode> node) {
    if (!isReducible(*node))
        return;
    auto& group = static_cast<JtGroup&>(*node);
    if (group.numChildren() == 0) {
        removeFromAllParents(group);
        return;
    }
    // A level-of-detail group keeps its finest level.
    if (group.numChildren() == 1 || group.isA(JtRangeLOD::classType())) {
        replaceByChild(group, 0);
        return;
    }
    // Done before the parents are looked at, so a group that is shared or stays in place still
    // gets its shapes merged. If a single shape is left, the group is no longer needed.
    mergeShapes(group);
    if (group.numChildren() == 1) {
        replaceByChild(group, 0);
        return;
    }
    // A group with several parents stays, as its children would have to be handed to each of them.
    if (group.numParents() != 1)
        return;
    JtGroup* parent = group.parent(0);
    // A shared child is replaced by its own copy, or the attributes pushed down next would also
    // show wherever else it is used.
    for (int i = 0; i < group.numChildren(); ++i)
        if (JtNode* child = group.child(i); child->numParents() > 1)
            group.replaceChild(i, deepCopySceneSubtree(*child));
    pushAttributesToChildren(group);
    std::vector<JtRef<JtNode>> children;
    // The references keep the children alive once the group is gone. They are collected from the
    // back, so a, b, c are appended as c, b, a.
    for (int i = group.numChildren() - 1; i >= 0; --i)
        children.emplace_back(group.child(i));
    if (parent->type() == JtInstance::classType()) {
        // An instance holds one child: a group takes its place and the children.
        const JtRef<JtGroup> replacement(new JtGroup);
        setJtNodeName(*replacement, getJtNodeName(*parent));
        copyNodeAttributes(*parent, *replacement);
        for (const JtRef<JtNode>& child : children)
            replacement->appendChild(child);
        replaceInAllParents(*parent, *replacement);
    } else if (!parent->isA(JtRangeLOD::classType())) {
        // Nothing is handed up when the parent is a level-of-detail group: its children are
        // alternative levels, and the parts of one level would become levels of their own.
        for (const JtRef<JtNode>& child : children)
            if (parent->findChild(child.get()) < 0)
                parent->appendChild(child);
        parent->removeChild(&group);
    }
}

void KvStructureSimplifier::replaceByChild(JtGroup& node, int index) {
    JtRef<JtNode> child(node.child(index));
    if (!child)
        return;
    // Replacing the node in its parents may drop the last other reference to it.
    const JtRef<JtNode> keep(&node);
    if (child->numParents() > 1) {
        // The copy goes into the node before the attributes are pushed, so that they reach the
        // copy and not the shared original.
        child = deepCopySceneSubtree(*child);
        node.replaceChild(index, child);
    }
    pushAttributesToChildren(node);
    inheritName(*child, node);
    replaceInAllParents(node, *child);
}

void KvStructureSimplifier::mergeShapes(JtGroup& node) {
    for (int i = 0; i < node.numChildren(); ++i) {
        JtNode* first = node.child(i);
        if (!first->isA(JtTriStripSet::classType()))
            continue;
        auto& shape = static_cast<JtTriStripSet&>(*first);
        // The matches are collected first and removed later, so the search does not run over a
        // changing list. All of them lie behind i, which therefore stays valid.
        std::vector<JtRef<JtTriStripSet>> alikeShapes;
        for (int j = i + 1; j < node.numChildren(); ++j)
            if (JtNode* later = node.child(j); later->isA(JtTriStripSet::classType()) &&
                                               alike(shape, static_cast<JtTriStripSet&>(*later)))
                alikeShapes.emplace_back(static_cast<JtTriStripSet*>(later));
        if (alikeShapes.empty())
            continue;
        // The shallow clone brings the first shape's material and other attributes along; its mesh
        // is replaced below.
        const JtRef<JtTriStripSet> merged(
            static_cast<JtTriStripSet*>(Jt::clone(shape, false).get()));
        const JtRef<JtTopoMesh> mesh(new JtTopoMesh);
        {
            TopoMeshWriteLock lock(*mesh);
            appendPlaced(lock, shape.mesh(), getNodeTransform(shape));
            // The first shape's vertices lead, then the matches follow from last to first. With 10
            // vertices in the first shape and matches of 5 and 4, the last match starts at 10 and
            // the other at 14.
            for (auto it = alikeShapes.rbegin(); it != alikeShapes.rend(); ++it) {
                appendPlaced(lock, (*it)->mesh(), getNodeTransform(**it));
                node.removeChild(it->get());
            }
        }
        merged->setMesh(mesh);
        // The merged shape stands for several, so the first one's name is cleared.
        setJtNodeName(*merged, JtString());
        node.replaceChild(node.findChild(&shape), merged);
        // The vertices carry the placement now.
        clearNodeTransform(*merged);
    }
}
