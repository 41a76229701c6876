// The part of a unit that lives only while it is read from a model file.
#pragma once

#include "KorvantCore/units/MatToken.h"

#include <cstdint>

// What a unit read from a file names by number, until relocation.
struct MatToken::LoadState {
    std::uint64_t prod = 0;
    std::uint64_t content = 0;
    std::uint64_t bookPos = 0;
    std::uint64_t nextEv = 0;
    std::uint64_t beingPulled = 0;
    std::uint64_t prevParent = 0;
    bool bookPosRead = false;
    bool pullerRead = false;
    // (major × 1000 + minor) × 1000 + build of the file.
    std::int64_t fileFormat = 0;
};
