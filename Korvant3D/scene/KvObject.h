// The scene node of a 3D object. Its children keep a fixed order: one or more graphic groups
// (the first is the default group), then at most one state group, one caption group and, last,
// one content node with the nodes of the object's child objects.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/scene/KvGroup.h"

#include <memory>

class KORVANT_3D_API KvObject : public KvGroup {
    JT_DECLARE_TYPE
public:
    // Without object, as a stored scene is read: unbound, its geometry not yet loaded.
    KvObject() = default;
    // The node of the object, bound to it by a weak link.
    explicit KvObject(GraphObject* object);

    // Links the node to the object (null drops the link).
    void linkGraphObject(GraphObject* object);

    // Takes the weak link the object model made to the node's object (null drops it).
    void setGraphObjectLink(std::unique_ptr<GenObjLink<GraphObject>> link);
    bool hasGraphObjectLink() const { return link_ != nullptr; }
    // Null once the object is gone.
    GraphObject* getGraphObject() const override;

    // No core object is linked to the node's object.
    bool isUnbound() const { return unbound_; }
    void setUnbound(bool unbound) { unbound_ = unbound; }
    // False while the geometry still waits in its JT partition.
    bool graphicsLoaded() const { return graphicsLoaded_; }
    void setGraphicsLoaded(bool loaded) { graphicsLoaded_ = loaded; }

    // A graphic group whose name another group already has (without regard to case) gets a
    // unique name and counts as the user's.
    bool insertChild(int index, const JtRef<JtNode>& node) override;
    // The default group (the first) stays: its children are removed instead.
    bool removeChild(JtNode* node) override;
    using KvGroup::removeChild;

    // The copy has no object until it is linked.
    JtRef<JtBase> _virtualClone() const override;

    // Replacing children.
    // A graphic group put in another's place keeps names unique as an inserted one does.
    bool replaceChild(int index, const JtRef<JtNode>& node) override;

protected:
    KvObject(const KvObject& other);

private:
    std::unique_ptr<GenObjLink<GraphObject>> link_;
    bool unbound_ = true;
    bool graphicsLoaded_ = false;
};
