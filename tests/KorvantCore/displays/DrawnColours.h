// The colours the display tests draw with and look for, as 0x00BBGGRR.
#pragma once

#include "platform/ui/DeviceContext.h"

namespace drawn {
inline constexpr DeviceContext::Color white = 0xFFFFFF;
inline constexpr DeviceContext::Color black = 0x000000;
inline constexpr DeviceContext::Color red = 0x0000FF;
inline constexpr DeviceContext::Color blue = 0xFF0000;
} // namespace drawn
