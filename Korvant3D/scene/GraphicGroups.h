// Finding and naming the graphic groups of an object node: its leading children that are
// exactly graphic groups (a state or caption group is none).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtString.h"

#include <string>
#include <vector>

class JtGroup;
class JtNode;
class KvGraphic;
class KvObject;
class OptView;
struct FCoordinate3DPair;

// What the views call the state group: no graphic group takes that name unchanged.
KORVANT_3D_API const JtString& stateGroupDisplayName();

// The node's child at the index when it is a graphic group. The graphic groups lead the
// children: a walk up from index 0 ends at the first null.
KORVANT_3D_API KvGraphic* graphicGroupAt(const KvObject& node, int index);
// The first graphic group whose name equals the given one without regard to case; an empty
// name finds a group without name. Null if none.
KORVANT_3D_API KvGraphic* findGraphicGroup(const KvObject& node, const JtString& name);
// The first child when it is a graphic group.
KORVANT_3D_API KvGraphic* getDefaultGraphicGroup(const KvObject& node);
// Index of the last graphic group, -1 when the node has none.
KORVANT_3D_API int lastGraphicGroupIndex(const KvObject& node);
// A name no graphic group of the node has: the name itself, else the name followed by the
// first of 1, 2, 3 ... that is free. The state group's display name always gets a 1.
KORVANT_3D_API JtString makeUniqueGraphicGroupName(const KvObject& node, const JtString& name);
// The group of that name, or a new one behind the last graphic group (hidden until its
// visibility is applied); a node without groups gets its default group, whatever was asked.
KORVANT_3D_API KvGraphic* getOrCreateGraphicGroup(KvObject& node, const JtString& name);

// The runs of the stairs among the group's children, each placed by its transform times the
// matrix, appended to `runs`.
KORVANT_3D_API void visitStairs(const JtGroup& group, std::vector<FCoordinate3DPair>& runs,
                                const Matrix4d& matrix);

// The first graphic group whose geometry is the user's (not generated); null if none.
KORVANT_3D_API KvGraphic* findFirstUserGraphicGroup(const KvObject& node);
// At least two groups hold the user's geometry.
KORVANT_3D_API bool hasSeveralUserGraphicGroups(const KvObject& node);

// The UTF-8 names of all groups, or of those with the flag, in order.
KORVANT_3D_API std::vector<std::string> listGraphicGroupNames(const KvObject& node);
KORVANT_3D_API std::vector<std::string> listVisibleGraphicGroups(const KvObject& node);
KORVANT_3D_API std::vector<std::string> listInternalGraphicGroups(const KvObject& node);
KORVANT_3D_API std::vector<std::string> listLockedGraphicGroups(const KvObject& node);
// Each group has the flag exactly when its UTF-8 name is in the list; the views follow the
// visible and internal flags.
KORVANT_3D_API void applyVisibleGraphicGroups(const KvObject& node,
                                              const std::vector<std::string>& names);
KORVANT_3D_API void applyInternalGraphicGroups(const KvObject& node,
                                               const std::vector<std::string>& names);
KORVANT_3D_API void applyLockedGraphicGroups(const KvObject& node,
                                             const std::vector<std::string>& names);
// Only the group of that UTF-8 name stays visible.
KORVANT_3D_API void showOnlyGraphicGroup(const KvObject& node, const std::string& name);
KORVANT_3D_API void clearGeneratedFlags(const KvObject& node);

// Shows or hides every group in all views as the object shows its content; nothing for a node
// without object.
KORVANT_3D_API void applyVisibilityToGraphicGroups(const KvObject& node);
// Sets or clears the view's bit of every group.
KORVANT_3D_API void applyGraphicGroupsInView(const KvObject& node, const OptView& view);
// The group's masks after one of its flags changed: from its object's settings in every open
// view; a group of no object is shown everywhere or nowhere by the flag.
KORVANT_3D_API void updateGraphicGroupInViews(KvGraphic& group, bool flag);

// Both nodes have as many groups, of the same names, generated at the same places, and the user
// groups show the same geometry.
KORVANT_3D_API bool haveSameGraphicGroups(const KvObject& a, const KvObject& b);
// The target takes the source's groups: its user groups are dropped (the default group only
// emptied), each source group's flags are taken over and a user group's geometry is shared or
// copied into it. Generated groups keep the target's own geometry.
KORVANT_3D_API void copyGraphicGroupsFrom(KvObject& target, const KvObject& source, bool share);
// Appends the source group's children to the target: shared, or as copies of their own.
KORVANT_3D_API void copyGroupChildren(const KvGraphic& source, KvGraphic& target, bool share);
// The groups in order, held while an editor works on them; restoring puts exactly them back.
KORVANT_3D_API std::vector<JtRef<KvGraphic>> takeGraphicGroups(const KvObject& node);
KORVANT_3D_API void restoreGraphicGroups(KvObject& node,
                                         const std::vector<JtRef<KvGraphic>>& groups);
