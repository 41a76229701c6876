// A toolkit group carrying a name, as the scene tests build their trees.
#pragma once

#include "Korvant3D/scene/NodeNames.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtString.h"

inline JtRef<JtGroup> namedGroup(const char* name) {
    auto group = makeJtRef<JtGroup>();
    setJtNodeName(*group, JtString(name));
    return group;
}
