#include "KorvantCore/events/ObjectSeed.h"

#include "KorvantCore/events/RandomStream.h"

std::uint32_t ObjectSeed::seedCounter = 10;

std::uint32_t ObjectSeed::givenOut(double number) {
    // Compared before it is cut: NaN or a huge number has no whole value.
    if (!(number >= 1) || number >= seedCounter)
        return 0;
    return static_cast<std::uint32_t>(number);
}

void ObjectSeed::assignObjectSeed(RandomStream& stream, std::int32_t& seedNumber) {
    std::uint32_t number = seedCounter++;
    seedNumber = static_cast<std::int32_t>(number);
    stream.seedFromNumbers(number, -1, 0);
}
