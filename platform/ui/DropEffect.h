// What a drop does with what was dragged, as the window system names it.
#pragma once

#include <cstdint>

enum class DropEffect : std::int32_t { none = 0, copy = 1, move = 2, link = 4 };
