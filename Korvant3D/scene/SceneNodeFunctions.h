// Operations over the engine's nodes that keep an object node's child order: graphic groups,
// then at most one state group, one caption group and, last, one content node.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>

class JtGroup;
class JtNode;
class KvCaptionGroup;
class KvContent;
class KvObject;
class KvStateGroup;
class OptView;

// The last of the node's parents that is exactly an object node; null if none.
KORVANT_3D_API KvObject* findOwningKvObject(const JtNode& node);
// Takes a node that still has its object out of its first parent, then drops its link.
KORVANT_3D_API void detachKvObject(KvObject& node);

// The child directly behind the last graphic group when it is a state group.
KORVANT_3D_API KvStateGroup* getStateGroup(const KvObject& node);
// The child behind the last graphic group, or behind the state group, when it is a caption
// group.
KORVANT_3D_API KvCaptionGroup* getCaptionGroup(const KvObject& node);
// That group, or a new one (with its name caption) put in that place; null when the node has
// no graphic group to put it behind.
KORVANT_3D_API KvCaptionGroup* getOrCreateCaptionGroup(KvObject& node);
// The object's world scale (scale x, y, z, then offset x, y, z) onto its node, the children
// from the last to the first: each graphic group is scaled by it and then moved by the offset,
// the state group is placed for it, and each free object node (one without core object) of the
// content takes it times its own object's Scale. A free node itself stands at its Position
// times the scale plus the offset, divided by its own Scale.
KORVANT_3D_API void applyWorldScale(KvObject& node, const std::array<double, 6>& worldScale);
// The last child when it is a content node.
KORVANT_3D_API KvContent* getContent(const KvObject& node);
// That node, or a new one appended as the last child.
KORVANT_3D_API KvContent* getOrCreateContent(KvObject& node);

// Takes the node out of all its parents, the last first, and appends it to the content; false,
// and nothing moves, when the content lies inside the node.
KORVANT_3D_API bool moveNodeToContent(JtNode& node, KvContent& content);
// Keeps the node's first place among the group's children and drops every later one.
KORVANT_3D_API void removeDuplicateChildren(JtGroup& group, const JtNode* node);
// Removes the child without keeping the order (the last child takes its place). The group's
// only child takes the group out of all its parents along with it. False for a null node or
// one that is no child.
KORVANT_3D_API bool removeChildSwapLast(JtGroup& group, JtNode* node);
// Whether the two trees lead, down their first children, to the same geometry: counts of
// children agree on every level, the engine nodes on the way have the same types, and the
// first plain toolkit node met is one and the same.
KORVANT_3D_API bool isSameGeometry(const JtNode& a, const JtNode& b);

// Views: sets or clears the view's bit of the object node (inside a content): an internal
// object shows only in the view opened on its parent, a sensor only while its owner shows
// sensors and the core finds it on its line, any other everywhere. Nothing for a node without
// object.
KORVANT_3D_API void updateObjectVisibilityInView(KvObject& node, const OptView& view);
// A group of the user's geometry: a group node that is neither an object node nor a graphic
// group.
KORVANT_3D_API bool isPlainGroupNode(const JtNode* node);
// Children of any node.
// The children of a group; 0 for any other node.
KORVANT_3D_API int numChildrenOf(const JtNode& node);
// The node leaves, or gives its place to the replacement in, every parent, from the last parent
// to the first.
KORVANT_3D_API void removeFromAllParents(JtNode& node);
KORVANT_3D_API void replaceInAllParents(JtNode& node, JtNode& replacement);
