// Resource, order and part names compared as the chart's name lists find them: letter case
// ignored for the characters up to U+07FF, three-byte characters compared as they are but for
// A to Z.
#pragma once

#include <string_view>

namespace gantt {

// 0 when equal, else the difference (a minus b, as unsigned 16-bit numbers) of the first pair
// of folded characters that differ.
int compareNames(std::string_view a, std::string_view b);

} // namespace gantt
