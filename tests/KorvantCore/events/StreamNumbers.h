// The first numbers a random stream draws, to compare two streams' sequences.
#pragma once

#include "KorvantCore/events/RandomStream.h"

#include <vector>

inline std::vector<double> uniforms(RandomStream& stream, int count) {
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(stream.nextUniform());
    return numbers;
}
