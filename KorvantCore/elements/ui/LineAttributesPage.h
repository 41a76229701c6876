// A line's side of the "Attributes" page of its dialog: the length in the length unit in
// effect, with its inherit state.
#pragma once

#include <cstdint>

class CLineAttr;
class PE_Line;

class LineAttributesPage {
public:
    static constexpr std::uint32_t cannotChangeLengthMessage = 8685;

    static void fill(const PE_Line& line, CLineAttr& page);
    // A length that the line refuses is reported and leaves the line as it was.
    static void apply(PE_Line& line, CLineAttr& page);
};
