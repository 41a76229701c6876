// Running a simplifier on a graphic so that the simplified graphic takes the graphic's place.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"

class JtSimplifier;
class KvPath;

// The simplifier's result, no longer a child of anything; empty when the run failed.
KORVANT_3D_API JtRef<JtNode> runSimplifierDetached(const JtNode& node, JtSimplifier& simplifier);
// An engine group keeps itself and takes the result's children; another group gives its place
// in every parent to the result; a shape gives it only to a result of a single node.
KORVANT_3D_API void applySimplifierInPlace(JtNode& node, JtSimplifier& simplifier);
// The graphic at the end of the path is simplified as one edit of its object, with the wait
// cursor: the views let go of their selection of it, and the path ends at what took its place.
// A path of fewer than two nodes, not into an object or whose nodes are no longer each a child
// of the one before changes nothing.
KORVANT_3D_API void simplifyGraphicAtPath(KvPath& path, JtSimplifier& simplifier);
