// The names of a member's enumerated values, English and German, listed by value from 1.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>

struct MemberValueName {
    const char* english;
    const char* german;
};

class KORVANT_CORE_API MemberValueNames {
public:
    // The value (from 1) whose name in either language equals the text without regard to case;
    // 0 when none does.
    static std::int32_t valueOf(std::span<const MemberValueName> names, const char* text);
    // The value's name in the model language; empty outside the list.
    static const char* nameOf(std::span<const MemberValueName> names, std::int32_t value);
};
