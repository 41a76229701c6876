// The value kinds an attribute a block chooses by may have, in the order its dialog offers them
// and its file numbers them: each a column type of the lists with its name in the model
// language.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>

class KORVANT_CORE_API AttributeKindList {
public:
    static constexpr std::uint32_t unknownNameMessage = 8526;
    // The position a file gives to a kind that is not in the list.
    static constexpr std::int32_t notListed = 14;

    // The 1-based position of the kind; `notListed` for one not in the list.
    static std::int32_t positionOf(std::int32_t kind);
    // The kind at a file's position: the listed kinds, 0 for `notListed`, else Boolean.
    static std::int32_t kindAtPosition(std::int32_t position);
    // The kind's name; empty for one not in the list.
    static const char* nameOf(std::int32_t kind);
    // The kind of that name, compared without regard to case.
    static std::optional<std::int32_t> kindNamed(const char* name);
};
