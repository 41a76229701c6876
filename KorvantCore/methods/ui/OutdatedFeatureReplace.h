// The find-and-replace dialog of one outdated feature as the core drives it: filled with the
// feature's places, and each find or replace done in the method editor of a place, which opens
// for it when it is closed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class MethodCore;
struct OutdatedFeature;

class KORVANT_CORE_API OutdatedFeatureReplace {
public:
    // The answers of findReplace.
    static constexpr int done = 0;
    static constexpr int replaced = 1;
    static constexpr int noMethod = 16; // the method or its editor cannot be had
    static constexpr int notFound = 48;

    // The dialog of the open features window shows the feature of that index; an index past
    // the features does nothing.
    static void open(std::size_t index);
    // From the use of that index of the place (a negative one: every use, the editor closed
    // again afterwards, applied, when it was opened for this), the find text is searched at the
    // use's line, whole words, letter case aside, and shown; with a replacement, a selection
    // that is the find text is replaced first. Every use but the first of that line is reached
    // by searching on.
    static int findReplace(const char16_t* find, const char16_t* replacement,
                           const OutdatedFeature& feature, int place, int start);
    // The core's editor closed: the dialog lets go of the place that shows it.
    static void methodClosed(MethodCore& core);
};
