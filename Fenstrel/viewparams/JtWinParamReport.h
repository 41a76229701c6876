// How the nodes of a view parameter tree report a refusal: through the toolkit's error state,
// all under the class text of the public view class.
#pragma once

#include <cstdint>

namespace JtWinParamReport {

constexpr std::int32_t badArgument = 1;
constexpr std::int32_t failedCheck = 5;
constexpr std::int32_t allocationRefused = 31;

void report(const char* function, const char* message, std::int32_t code);

} // namespace JtWinParamReport
