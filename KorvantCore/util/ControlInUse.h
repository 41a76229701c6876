// A control or method path counts as set when it names something: not void and, for an object
// link, the object still there.
#pragma once

#include "KorvantCore/util/PathVar.h"

inline bool controlInUse(const PathVar* path) {
    return path && !path->isVoid() && (path->kind() != PathVar::kindLink || path->linkedObject());
}
