// What a text typed into a cell of an attribute list means for the attribute: whether it is
// the attribute's value already, so that the edit writes nothing, and the value to write.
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
    // The value to write for the attribute's current value: for an object or void the text as
    // a string, which the member converts itself, void for the empty text; for a number, unit,
    // time, date, boolean, text or path the text read as that kind. False for any other kind,
    // whose text the cell's own list reads.
    static bool newValue(const char* text, const TransientObject& current, TransientObject& value);
};
