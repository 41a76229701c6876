/*
 * Gives the set allocation node its class data, its registration by keyword and the Kind that the
 * base constructor works from.
 */
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"

#include "KorvantCore/optimizer/SetAllocChromoCoding.h"

XQHRuntimeClass NwSetAllocChromoCoding::myXQHRuntimeClass = {&NwChromosomeCoding::myXQHRuntimeClass,
                                                             0, 0, "NwSetAllocChromoCoding",
                                                             sizeof(NwSetAllocChromoCoding)};

const ClassFactory::Registration NwSetAllocChromoCoding::factory = {
    "nwChromSetAlloc", "NwSetAllocChromoCoding",
    [](int mode) -> NwObj* { return new NwSetAllocChromoCoding(nullptr, mode); }};

// The lambda captures nothing and so converts to the plain function pointer `create`; the base
// constructor calls it for nodes made without a template and outside modeCopy.
const NwChromosomeCoding::Kind NwSetAllocChromoCoding::kind = {
    "nwChromSetAlloc", 463, [](int mode) -> std::unique_ptr<ChromosomeCoding> {
        return std::make_unique<SetAllocChromoCoding>(nullptr, mode);
    }};
