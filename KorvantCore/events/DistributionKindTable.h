// The 21 distribution kinds in the order in which the kind choice offers them, each with its
// name keyword, its display names in English and German and whether the choice hides it (only
// the matrix kind, which set-up times offer on their own). Kinds are found by name in either
// language; a hidden row is never found.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <span>

class KORVANT_CORE_API DistributionKindTable {
public:
    struct Row {
        int nameKeyword; // 266 .. 286
        int kind;        // 1 .. 21
        bool hidden;
        const char* english;
        const char* german;
    };

    static std::span<const Row> rows();
    // The kind of the first visible row whose English or German name equals the name, ASCII
    // letter case aside; 0 when none does.
    static int findByName(const char* name);
    // Whether the name is the kind's English or German name, ASCII letter case aside.
    static bool isNamed(int kind, const char* name);
    // The name of a kind in the language of the core's texts (10 German, any other English);
    // null for a kind outside 1 .. 21.
    static const char* nameOf(int kind, int language);
    // The same in the language that the core's texts are shown in.
    static const char* nameOf(int kind);
};
