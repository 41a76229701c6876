// Copies of scene subtrees. A copy carries the very attributes of its source (a caller that
// must not share them clones them itself); a flat copy shares the children, a deep one copies
// every node below, a node met twice once.
#pragma once

#include "platform/jt/JtNode.h"

namespace Jt {
JT_API JtRef<JtNode> clone(const JtNode& node, bool deep);
} // namespace Jt
