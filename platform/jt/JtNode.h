// A scene-graph node: it may sit under several groups (shared geometry), carries attributes and
// properties, and a 32-bit traversal mask of which each view owns one bit (all ones: shown
// everywhere, 0: nowhere).
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtBBox.h"
#include "platform/jt/JtSquareMatrix.h"

#include <cstdint>
#include <mutex>
#include <vector>

class JtGroup;

namespace Jt {
class ModelContext;
}

class JT_API JtNode : public JtPropBase {
    JT_DECLARE_TYPE
public:
    static constexpr std::uint32_t allViews = 0xFFFFFFFFu;

    ~JtNode() override;

    // A node under the same group twice has that group twice among its parents.
    int numParents() const { return static_cast<int>(parents_.size()); }
    JtGroup* parent(int index) const;
    // Index of the group among the parents, -1 when it is none.
    int findParent(const JtGroup* group) const;

    void setTravMask(std::uint32_t mask) { travMask_ = mask; }
    std::uint32_t travMask() const { return travMask_; }

    // The box of the node's geometry in its own frame, before its own transforms.
    virtual JtBBox bBoxRaw() const;
    // The raw box through the node's transforms, in the frame of its parent; the last transform
    // acts first. Kept until the scene next changes, so a walk boxes each node once.
    JtBBox bBox() const;
    // bBoxRaw, kept as bBox is.
    JtBBox cachedBBoxRaw() const;
    // Any box of the node's frame through its transforms.
    JtBBox throughTransforms(JtBBox box) const;
    // The product of the node's transforms in the order throughTransforms applies them, for row
    // vectors: M_last·…·M_first.
    JtSquareMatrix<double, 4> transformsProduct() const;

    // False for a null attribute or one the node already carries.
    bool appendAttribute(const JtRef<JtAttribute>& attribute);
    bool removeAttribute(const JtAttribute* attribute);
    void removeAllAttributes();
    int numAttributes() const { return static_cast<int>(attributes_.size()); }
    JtAttribute* attribute(int index) const;

    // The model context of the scene the node is in: its own as a logical scene graph, else
    // that of its first parent's scene; null when it is in none.
    Jt::ModelContext* modelContext() const;

    std::size_t _memSize(bool withOwned) const override;

    // Attributes by place.
    // At 0 to numAttributes(); false otherwise, for a null attribute or one the node carries.
    bool insertAttribute(int index, const JtRef<JtAttribute>& attribute);
    // False outside the attributes, for null, or for an attribute carried at another place.
    bool replaceAttribute(int index, const JtRef<JtAttribute>& attribute);
    // False outside the attributes.
    bool removeAttribute(int index);
    // The first place from `start` on of an attribute of the type or a subtype; -1 if none.
    int findAttribute(const JtType* attributeType, int start = 0) const;

protected:
    JtNode() = default;
    // Properties, mask and attributes (each cloned); neither parents nor a model context.
    JtNode(const JtNode& other);

private:
    struct Boxes {
        JtBBox raw;
        JtBBox placed;
    };
    struct KeptBoxes {
        std::mutex mutex;
        // The scene's change count the boxes were made at; none yet at the start.
        std::uint64_t sceneChangeCount = UINT64_MAX;
        Boxes boxes;
    };
    // Both boxes as of now, made afresh when the scene changed since they were kept.
    Boxes currentBoxes() const;

    friend class JtGroup;
    friend class Jt::ModelContext;

    void addParent(JtGroup* group) { parents_.push_back(group); }
    void removeParent(JtGroup* group);

    std::vector<JtGroup*> parents_;
    std::vector<JtRef<JtAttribute>> attributes_;
    std::uint32_t travMask_ = allViews;
    Jt::ModelContext* context_ = nullptr;
    mutable KeptBoxes boxes_;
};
