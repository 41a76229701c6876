// The tagged transform layers of a scene node. Each reason to move a node owns one layer, so
// that each is set and removed without disturbing the others and a saved scene keeps them
// apart: on the attribute list they stand behind all others as path tool, permanent (the
// placement), selection, animation; a short-lived temporary layer stands right in front of the
// permanent one. Untagged transforms come from imported data and are merged into a permanent
// layer before a layer is read or set. Products are written left to right as the matrix class
// multiplies.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtRefCounted.h"

class JtGroup;
class JtNode;
class JtXform;

// The first transform that carries the key, or null.
KORVANT_3D_API JtXform* findTransformAttribute(const JtNode& node, NodeKey key);
// Merges a node that carries none of the path-tool, permanent, selection and animation layers.
KORVANT_3D_API void normalizeNodeTransforms(JtNode& node);
// Replaces every transform by one permanent layer holding M_last × … × M_first (none for the
// identity).
KORVANT_3D_API void mergeNodeTransforms(JtNode& node);

// The placement: the permanent layer's matrix, the identity when there is none.
KORVANT_3D_API Matrix4d getNodeTransform(JtNode& node);
// The identity removes the permanent layer. False while the keys do not live.
KORVANT_3D_API bool setNodeTransform(JtNode& node, const Matrix4d& matrix);
KORVANT_3D_API void clearNodeTransform(JtNode& node);
KORVANT_3D_API bool setPathToolTransform(JtNode& node, const Matrix4d& matrix);
// The identity removes the animation layer and answers whether there was one.
KORVANT_3D_API bool setAnimationTransform(JtNode& node, const Matrix4d& matrix);
KORVANT_3D_API Matrix4d getAnimationTransform(JtNode& node);
// The selection layer S = combined × P⁻¹; false, nothing changed, when P is singular.
KORVANT_3D_API bool setSelectionTransform(JtNode& node, const Matrix4d& combined);
// S × P.
KORVANT_3D_API Matrix4d getPlacementWithSelection(JtNode& node);
// The selection layer goes; the placement stays.
KORVANT_3D_API void clearSelectionTransform(JtNode& node);
// A new temporary layer in front of the permanent one; null for the identity.
KORVANT_3D_API JtXform* addTemporaryTransform(JtNode& node, const Matrix4d& matrix);
// Drops the first temporary layer; with `on` turns the node by 120° about (1, 1, 1), which
// takes y up to z up.
KORVANT_3D_API void setYAxisUpPreview(JtNode& node, bool on);
// Moves the layer into the children (each takes the transform that keeps every point where it
// was) and removes it from the node. False for no layer, or a layer the node does not carry
// while it has children.
KORVANT_3D_API bool applyTransformToChildren(JtNode& node, JtXform* layer);

// Every transform of the group moves into its children, so that no point below moves.
KORVANT_3D_API void moveTransformIntoChildren(JtNode& group);
KORVANT_3D_API void translateNode(JtNode& node, const DCoordinate3d& offset);
// Keeps rotation and scale.
KORVANT_3D_API void setNodePosition(JtNode& node, const DCoordinate3d& point);
// The placement's scale times the factors (which give the signs of the split); rotation and
// translation stay.
KORVANT_3D_API void scaleNode(JtNode& node, const DCoordinate3d& factors);
// Whether one of the first `count` children (the first always) is placed exactly at the point.
KORVANT_3D_API bool hasChildAtPosition(JtNode& node, const DCoordinate3d& point, int count);
// The placement loses its translation (or its rotation); the children take over what it lost,
// so that no point below moves.
KORVANT_3D_API void bakeNodeTranslation(JtNode& node);
KORVANT_3D_API void bakeNodeRotation(JtNode& node);
// After a file is read: a metadata child's placement moves into an instance above it (the
// parent itself when it is one, else a new instance put in the child's place). Releases the
// parent handed over.
KORVANT_3D_API void liftPartTransform(JtRef<JtGroup> parent, int index);
// Moves the children so that the node's box stands centred on its origin, its lowest point at
// height 0; the node keeps scale and rotation.
KORVANT_3D_API void moveNodeToZero(JtNode& node);
