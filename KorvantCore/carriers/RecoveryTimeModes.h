// When a station's recovery time starts: at the unit's entry (1), at the end of its processing
// (2) or at its exit (3), with the names the dialogs and the method language show, and which
// stations offer more than the first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <span>

class MatCarrier;

class KORVANT_CORE_API RecoveryTimeModes {
public:
    struct Row {
        int mode;
        int nameKeyword; // 407 .. 409
        const char* english;
        const char* german;
    };

    static std::span<const Row> rows();
    // The mode's name in the language that the core's texts are shown in; null for another
    // number.
    static const char* nameOf(int mode);
    // False for line elements and for machines, buffers, drains, stores, sorters and
    // (de-)portioners, which start the recovery time at the entry only.
    static bool supportedBy(const MatCarrier& carrier);
};
