/*
 * Binds the keyword nwChromSequence to a node and to the sequence table that the node carries.
 */
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"

#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"

XQHRuntimeClass NwSequenceChromoCoding::myXQHRuntimeClass = {&NwChromosomeCoding::myXQHRuntimeClass,
                                                             0, 0, "NwSequenceChromoCoding",
                                                             sizeof(NwSequenceChromoCoding)};

// The node is created without a template, so the mode alone decides whether the base constructor
// builds a table: in modeCopy it does not.
const ClassFactory::Registration NwSequenceChromoCoding::factory = {
    "nwChromSequence", "NwSequenceChromoCoding",
    [](int mode) -> NwObj* { return new NwSequenceChromoCoding(nullptr, mode); }};

const NwChromosomeCoding::Kind NwSequenceChromoCoding::kind = {
    "nwChromSequence", 462, [](int mode) -> std::unique_ptr<ChromosomeCoding> {
        return std::make_unique<SequenceChromosomeCoding>(nullptr, mode);
    }};
