// A path made relative to an object for keeping in that object's settings: "self" for the
// object itself, the names below its frame or folder, one "~." for each level climbed above it,
// and "self." before names below the object. A text with ":" and one that names nothing in
// the model stay as they are.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class NwObj;

class KORVANT_CORE_API RelativePath {
public:
    // The path `text` of `target` relative to `reference`; "" for a null target.
    static std::string of(const NwObj* reference, const NwObj* target, const std::string& text);
    // The path `text` of `target` as seen from the nearest frame or folder at or above
    // `object`: one "~." for each level climbed, then the names below; "" for that frame or
    // folder itself. A text with ":", a null object and a null target leave the text as it is.
    static std::string fromLocation(NwObj* object, const NwObj* target, const std::string& text);
    // The nearest frame or folder at or above the object.
    static NwObj* container(NwObj* object);
};
