// Seed numbers of the objects that own random streams. Such an object gets its number once, from
// the model's seed counter, keeps it in the model file and reseeds its streams from it at every
// reset of its event controller, so that a change elsewhere in the model does not shift its
// random numbers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class RandomStream;

class KORVANT_CORE_API ObjectSeed {
public:
    // The model's seed counter ("seedCnt"): the number the next object gets. 10 in a new model.
    static std::uint32_t seedCounter;
    // A seed number set by a method must be one already given out.
    static constexpr std::uint32_t seedOutOfRangeMessage = 9039;
    // The seed number that a method's value names when the model has given it out, else 0; a
    // real is cut to its whole part.
    static std::uint32_t givenOut(double number);

    // For an object whose seed number is still 0 (its owner calls it only then, when the object
    // is created or has been loaded): the next number of the counter becomes its seed number,
    // and its stream is seeded from it until the object's first reset.
    static void assignObjectSeed(RandomStream& stream, std::int32_t& seedNumber);
};
