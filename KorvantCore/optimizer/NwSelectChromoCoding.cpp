/*
 * Makes the selection coding available in two steps: `factory` creates the node for its keyword,
 * and `kind` tells the base constructor which icon and which table to give it.
 */
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"

#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"

XQHRuntimeClass NwSelectChromoCoding::myXQHRuntimeClass = {&NwChromosomeCoding::myXQHRuntimeClass,
                                                           0, 0, "NwSelectChromoCoding",
                                                           sizeof(NwSelectChromoCoding)};

const ClassFactory::Registration NwSelectChromoCoding::factory = {
    "nwChromSelect", "NwSelectChromoCoding",
    [](int mode) -> NwObj* { return new NwSelectChromoCoding(nullptr, mode); }};

const NwChromosomeCoding::Kind NwSelectChromoCoding::kind = {
    "nwChromSelect", 461, [](int mode) -> std::unique_ptr<ChromosomeCoding> {
        // The null prototype asks for a new table instead of a copy; the base constructor passes
        // List::copyMode as the mode.
        return std::make_unique<SelectionChromosomeCoding>(nullptr, mode);
    }};
