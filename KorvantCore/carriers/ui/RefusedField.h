// A field of a station's dialog whose text the station does not take: the reason is shown in a
// message box and the dialog stays open on the field, so that OK never closes over a value it
// dropped.
#pragma once

#include <cstdint>

class EditChCtrl;

namespace RefusedField {

// "Value is out of allowed range.": a number field whose text is empty, no number or too large.
inline constexpr std::uint32_t outOfRangeMessage = 8634;
// "Negative values are not allowed."
inline constexpr std::uint32_t negativeValueMessage = 8621;

void refuse(EditChCtrl& field, std::uint32_t message);
// The same with the refusal's own UTF-8 text.
void refuse(EditChCtrl& field, const char* text);

} // namespace RefusedField
