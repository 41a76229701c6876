// Questions the converter asks of a VRML 1.0 tree instead of walking it: which kinds occur,
// how many, the first one, the node of a kind in force at a node, the first DEF name. Each
// searches a group's children in order and descends into a child group before going on to the
// next sibling; a null group finds nothing.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvNodeType.h"

#include <span>

namespace meshvert {

class QvGroup;
class QvNode;

// Group, LOD, Separator, Switch, TransformSeparator, WWWAnchor, WWWInline and unknown nodes.
bool isQvGroupNode(const QvNode* node);
// AsciiText, Cone, Cube, Cylinder, IndexedFaceSet, IndexedLineSet and Sphere.
bool isQvShapeNode(const QvNode* node);

bool containsKind(const QvGroup* group, QvNodeType kind);
bool hasChildOfKind(const QvGroup* group, QvNodeType kind);
bool containsShape(const QvGroup* group);
// A node reached twice through "USE" counts twice.
int countKind(const QvGroup* group, QvNodeType kind);
// Stores the nodes of the kind depth-first at nodes[index], nodes[index + 1], … while they fit.
void collectKind(const QvGroup* group, std::span<QvNode*> nodes, QvNodeType kind, int& index);
QvNode* firstOfKind(const QvGroup* group, QvNodeType kind);
// The face set whose depth-first number, continuing the counter, is n; or null. The counter
// ends at n when it was found, else advanced by every face set below the group.
QvNode* findNthFaceSet(const QvGroup* group, int n, int& counter);
// The counter's value on entry to the search of the group whose direct child is the n-th node
// of the kind, counting on from the counter; -1 when there is none.
int findNthNodeOfType(const QvGroup* group, QvNodeType kind, int n, int& counter);
// The node of the kind that applies to the target: the last one before it among the group's
// children, else the first found in a child group; with no child groups, the last of the kind.
QvNode* inForceOfKind(const QvGroup* group, QvNodeType kind, const QvNode* target);
// The first non-empty DEF name among the children; while none is found, each child group's own
// result is taken in turn, the last one standing.
QvAtom findDefName(const QvGroup* group);

} // namespace meshvert
