/*
 * Copies parts of the scene, shallow or deep, and moves attributes between a node and its
 * neighbours. The copying paths share one idea: an ordinary attribute is cloned so that source and
 * copy can change apart, textures are shared, and selection highlights are left behind. Instances
 * are rebuilt by hand around a copy of their child, everything else starts from a toolkit clone
 * whose attributes are then put right. Pushing attributes up or down hands over the same objects
 * and empties the node only at the end.
 */
#include "Korvant3D/scene/SceneCopy.h"

#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "platform/jt/JtClone.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/VisMetaDataNode.h"

#include <vector>

namespace {

const JtMaterial* asMaterial(const JtAttribute& attribute) {
    return attribute.isA(JtMaterial::classType()) ? static_cast<const JtMaterial*>(&attribute)
                                                  : nullptr;
}

// Asked by cloneNodeAttributes only after it has dealt with selection materials, which are removed
// rather than shared.
bool isSharedOnCopy(const JtAttribute& attribute) {
    const JtMaterial* material = asMaterial(attribute);
    return attribute.isA(JtTexImage::classType()) || (material && isTaggedMaterial(*material));
}

std::vector<JtRef<JtAttribute>> attributesOf(const JtNode& node) {
    // Holding references keeps the attributes alive while a caller strips them from the node.
    std::vector<JtRef<JtAttribute>> attributes;
    for (int i = 0; i < node.numAttributes(); ++i)
        attributes.emplace_back(node.attribute(i));
    return attributes;
}

// A new instance of the same name and attributes placing the copy of the source's child.
JtRef<JtNode> copyInstance(const JtInstance& source,
                           JtRef<JtNode> (*copyChild)(const JtNode& node)) {
    JtRef<JtInstance> copy(new JtInstance);
    setJtNodeName(*copy, getJtNodeName(source));
    copyNodeAttributes(source, *copy);
    // Only the first child is copied, and an instance without one gives an empty instance.
    // copyChild is the calling function itself, so a shallow copy goes on shallow below the
    // instance and a deep one deep.
    if (source.numChildren() > 0)
        copy->appendChild(copyChild(*source.child(0)));
    return copy;
}

void mergeAttributes(JtNode& node) {
    mergeNodeTransforms(node);
    mergeNodeMaterials(node);
}

} // namespace

void copyNodeAttributes(const JtNode& source, JtNode& target) {
    // Onto itself the copy would first lose what it copies.
    if (&source == &target)
        return;
    target.removeAllAttributes();
    for (int i = 0; i < source.numAttributes(); ++i) {
        JtAttribute* attribute = source.attribute(i);
        const JtMaterial* material = asMaterial(*attribute);
        if (attribute->isA(JtTexImage::classType())) {
            target.appendAttribute(JtRef<JtAttribute>(attribute));
        } else if (material && hasTag(*material, NodeKey::StateMaterial)) {
            // A state node owns its state material; elsewhere it belongs to the source's object.
            if (source.type() == KvState::classType())
                target.appendAttribute(JtRef<JtAttribute>(attribute));
        } else if (!material || !hasTag(*material, NodeKey::SelectionMaterial)) {
            // Reached by untagged materials and by other attributes such as transforms; a
            // selection material matches no branch and is dropped.
            target.appendAttribute(jtClone(*attribute));
        }
    }
}

bool cloneNodeAttributes(JtNode& node) {
    // Runs backwards because a removal shifts the attributes behind it: with three of them,
    // removing number 1 moves number 2 into its place, and that one has already been handled.
    for (int i = node.numAttributes() - 1; i >= 0; --i) {
        const JtAttribute& attribute = *node.attribute(i);
        const JtMaterial* material = asMaterial(attribute);
        // The highlight belongs to the source's selection, not to its copy.
        if (material && hasTag(*material, NodeKey::SelectionMaterial))
            node.removeAttribute(i);
        else if (!isSharedOnCopy(attribute))
            node.replaceAttribute(i, jtClone(attribute));
    }
    return true;
}

JtRef<JtNode> copySceneSubtree(const JtNode& node) {
    // Compares the exact type, so a class derived from JtInstance takes the clone path below.
    if (node.type() == JtInstance::classType())
        return copyInstance(static_cast<const JtInstance&>(node), copySceneSubtree);
    JtRef<JtNode> copy = Jt::clone(node, false);
    cloneNodeAttributes(*copy);
    if (!copy->isA(JtGroup::classType()))
        return copy;
    auto& group = static_cast<JtGroup&>(*copy);
    // Of the children the shallow clone carries over, only the KvGroup ones are replaced by copies
    // of their own; the others stay as the clone left them. Replacing keeps the indices, so the
    // order of the children is preserved.
    for (int i = group.numChildren() - 1; i >= 0; --i) {
        const JtNode& child = *group.child(i);
        if (child.isA(KvGroup::classType()))
            group.replaceChild(i, copySceneSubtree(child));
    }
    return copy;
}

JtRef<JtNode> deepCopySceneSubtree(const JtNode& node) {
    if (node.type() == JtInstance::classType())
        return copyInstance(static_cast<const JtInstance&>(node), deepCopySceneSubtree);
    JtRef<JtNode> copy = Jt::clone(node, true);
    // The deep clone covers the nodes; this walk then applies the attribute rules of
    // cloneNodeAttributes to them, so that highlights do not survive in the copy.
    visitSceneTree(*copy, cloneNodeAttributes, true);
    return copy;
}

// Gives a single node without children. A KvGroup becomes a plain VisMetaDataNode and any kind of
// instance a plain JtInstance; other nodes keep their type.
JtRef<JtNode> makePlainNodeCopy(const JtNode& node) {
    JtRef<JtNode> copy;
    if (node.isA(KvGroup::classType())) {
        copy = new VisMetaDataNode;
    } else if (node.isA(JtInstance::classType())) {
        copy = new JtInstance;
    } else {
        copy = Jt::clone(node, false);
        if (copy->isA(JtGroup::classType()))
            static_cast<JtGroup&>(*copy).removeAllChildren();
    }
    setJtNodeName(*copy, getJtNodeName(node));
    // Replaces whatever attributes a clone brought along, since copyNodeAttributes empties its
    // target first; nothing is doubled.
    copyNodeAttributes(node, *copy);
    return copy;
}

bool pushAttributesToChildren(JtNode& node) {
    // Without children to take them the attributes would be lost, so the node is left untouched.
    if (!node.isA(JtGroup::classType()) || static_cast<JtGroup&>(node).numChildren() == 0)
        return false;
    const std::vector<JtRef<JtAttribute>> attributes = attributesOf(node);
    auto& group = static_cast<JtGroup&>(node);
    for (int c = 0; c < group.numChildren(); ++c) {
        JtNode& child = *group.child(c);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            // Inserting at i puts the node's attributes ahead of the child's own and in their old
            // order: A, B pushed onto a child with C gives A, B, C before merging.
            if (!child.insertAttribute(static_cast<int>(i), attributes[i]))
                return false;
        }
        mergeAttributes(child);
    }
    // Reached only when every child has taken all attributes; after a refused insert the node
    // still has its own.
    node.removeAllAttributes();
    return true;
}

// The counterpart towards the parents: here the attributes go behind those already there, so a
// parent with A receiving B, C has A, B, C before merging. A node without parents keeps its
// attributes and gives false.
bool pushAttributesToParents(JtNode& node) {
    if (node.numParents() == 0)
        return false;
    const std::vector<JtRef<JtAttribute>> attributes = attributesOf(node);
    for (int p = 0; p < node.numParents(); ++p) {
        JtNode& parent = *node.parent(p);
        for (const JtRef<JtAttribute>& attribute : attributes) {
            if (!parent.appendAttribute(attribute))
                return false;
        }
        mergeAttributes(parent);
    }
    node.removeAllAttributes();
    return true;
}

JtRef<JtNode> makeInstanceNode(JtNode& node) {
    const JtRef<JtInstance> instance(new JtInstance);
    // The instance shares ownership of the node itself, not of a copy; name and attributes stay on
    // the node.
    instance->appendChild(JtRef<JtNode>(&node));
    return instance;
}
