#include "KorvantCore/events/ObjectSeed.h"

#include "KorvantCore/events/RandomStream.h"

std::uint32_t ObjectSeed::seedCounter = 10;

void ObjectSeed::assignObjectSeed(RandomStream& stream, std::int32_t& seedNumber) {
    std::uint32_t number = seedCounter++;
    seedNumber = static_cast<std::int32_t>(number);
    stream.seedFromNumbers(number, -1, 0);
}
