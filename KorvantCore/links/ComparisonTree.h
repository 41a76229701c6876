// The tree of the last model comparison, which its window shows: the root entry (a folder,
// linked to the open model's root folder) with the entries below it and their texts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CompTreeEntry;

class KORVANT_CORE_API ComparisonTree {
public:
    static CompTreeEntry& root();
    // The entries and their texts go; the root is empty again.
    static void free();
};
