// A node's name is its string property under the toolkit's name key; a node without that
// property has the empty name.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"
#include "platform/jt/JtString.h"

KORVANT_3D_API JtString getJtNodeName(const JtNode& node);
// An empty name removes the property.
KORVANT_3D_API void setJtNodeName(JtNode& node, const JtString& name);
