// The keywords of a 3D object's block in the keyword text: attribute kinds (1-31) and object
// items (32-41), with the older names that the reader still takes (42 for those whose value is
// skipped). Texts compare without regard to case; a number gives its first text.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class KORVANT_3D_API ObjectKeywords {
public:
    enum Number : int {
        unknown = 0,
        lastAttributeKind = 31,
        attributeName = 32,
        origin = 33,
        graphObject = 34,
        object = 35,
        objectId = 36,
        softClass = 37,
        optData = 38,
        optIndex = 39,
        states = 40,
        endOfModel = 41,
        obsolete = 42,
    };

    // 0 for a text the table does not hold.
    static int numberOf(const char* text);
    // Null for a number the table does not hold.
    static const char* textOf(int number);
    // The attribute kind code that a number from 1 to 31 names: the same number, except that
    // the string and camera lists trade places.
    static int attributeKindOf(int number);
};
