// Copies of scene subtrees that carry none of the engine's highlight materials and share no
// changeable attribute with their source (texture pictures and the engine's tagged materials
// stay shared), and the moves of a node's attributes down to its children or up to its parents.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"

// Replaces the target's attributes by the source's: textures the same objects, a state
// material the same object on a state node only, selection materials left out, the rest
// cloned.
KORVANT_3D_API void copyNodeAttributes(const JtNode& source, JtNode& target);
// Replaces each attribute but textures and tagged materials by its clone, in place.
KORVANT_3D_API bool cloneNodeAttributes(JtNode& node);
// A copy of the node whose engine groups below are copied too; other children stay shared.
KORVANT_3D_API JtRef<JtNode> copySceneSubtree(const JtNode& node);
// A toolkit instance that places the node once more, the node itself shared.
KORVANT_3D_API JtRef<JtNode> makeInstanceNode(JtNode& node);
// A copy of the whole subtree, every node's attributes cloned.
KORVANT_3D_API JtRef<JtNode> deepCopySceneSubtree(const JtNode& node);
// One node, without children, of the toolkit's own classes only (for files other programs
// read): an engine group becomes a metadata node; name and copied attributes come along.
KORVANT_3D_API JtRef<JtNode> makePlainNodeCopy(const JtNode& node);
// Every child takes the node's attributes in front of its own and merges its transforms and
// materials; the node keeps none. False for a node without children, or when a child refuses
// one (what was handed on stays, the node keeps its own).
KORVANT_3D_API bool pushAttributesToChildren(JtNode& node);
// The same upwards: every parent appends them.
KORVANT_3D_API bool pushAttributesToParents(JtNode& node);
