// Whether the text typed into a cell of an attribute list is the attribute's value already,
// so that the edit writes nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
class TransientObject;

class KORVANT_CORE_API AttributeCellEdit {
public:
    // Void only by the empty text; an object by its path in any letter case, or by any path
    // that names it from `location`; numbers, units, times and dates by a text of equal value
    // within the language's tolerance; booleans, texts and paths by an exactly equal one. A
    // value of any other kind is never its text.
    static bool represents(const char* text, const TransientObject& current, NwObj* location);
};
