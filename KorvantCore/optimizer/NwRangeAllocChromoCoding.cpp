/*
 * Registers the range allocation node under its keyword and supplies the Kind from which the base
 * class builds it.
 */
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"

#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"

XQHRuntimeClass NwRangeAllocChromoCoding::myXQHRuntimeClass = {
    &NwChromosomeCoding::myXQHRuntimeClass, 0, 0, "NwRangeAllocChromoCoding",
    sizeof(NwRangeAllocChromoCoding)};

const ClassFactory::Registration NwRangeAllocChromoCoding::factory = {
    "nwChromRangeAlloc", "NwRangeAllocChromoCoding",
    [](int mode) -> NwObj* { return new NwRangeAllocChromoCoding(nullptr, mode); }};

// The base writes its block under this keyword, the same string `factory` is registered with; the
// two have to stay equal for a saved node to be found again.
const NwChromosomeCoding::Kind NwRangeAllocChromoCoding::kind = {
    "nwChromRangeAlloc", 460, [](int mode) -> std::unique_ptr<ChromosomeCoding> {
        return std::make_unique<RangeAllocChromoCoding>(nullptr, mode);
    }};
