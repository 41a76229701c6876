// The dotted path of a model object, from the root folder down, appended to a text without a
// text or list of its own: a caller that keeps its text builds paths without allocating.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class NwObj;

class KORVANT_CORE_API ObjectPath {
public:
    // "." and the name of each named object from below the root folder down to the object.
    static void append(const NwObj& object, std::string& buffer);
};
