// The columns of a display panel's element table, the names its cells give types, alignments
// and directions, and the typed reading and writing of its cells.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class List;

namespace DashboardElementRows {

enum Column : std::int32_t {
    valueColumn = 1,
    xColumn = 2,
    yColumn = 3,
    typeColumn = 4,
    alignColumn = 5,
    colorColumn = 6,
    transparentColumn = 7,
    lengthColumn = 8,
    widthColumn = 9,
    directionColumn = 10,
    maxValueColumn = 11,
    percentColumn = 12,
    placesColumn = 13,
};

// By the stored value; a type's name by its number, none for 0.
inline constexpr std::array<const char*, 5> typeNames = {nullptr, "Static", "Text", "Bar", "LED"};
inline constexpr std::array<const char*, 3> alignNames = {"left", "center", "right"};
inline constexpr std::array<const char*, 4> directionNames = {"right", "left", "up", "down"};

// The name of the value; null beyond the names.
KORVANT_CORE_API const char* nameOf(std::span<const char* const> names, int value);
// The value of the name; -1 for a name not among them.
KORVANT_CORE_API int valueOf(std::span<const char* const> names, std::string_view name);

// A cell of the kind; none when it holds another.
KORVANT_CORE_API std::optional<std::int32_t> integerCell(const List& table, std::int32_t column,
                                                         std::int32_t row);
// An integer or a real.
KORVANT_CORE_API std::optional<double> numberCell(const List& table, std::int32_t column,
                                                  std::int32_t row);
KORVANT_CORE_API std::optional<bool> booleanCell(const List& table, std::int32_t column,
                                                 std::int32_t row);
KORVANT_CORE_API std::optional<std::string> stringCell(const List& table, std::int32_t column,
                                                       std::int32_t row);

KORVANT_CORE_API void setInteger(List& table, std::int32_t column, std::int32_t row,
                                 std::int32_t value);
KORVANT_CORE_API void setReal(List& table, std::int32_t column, std::int32_t row, double value);
KORVANT_CORE_API void setBoolean(List& table, std::int32_t column, std::int32_t row, bool value);
KORVANT_CORE_API void setString(List& table, std::int32_t column, std::int32_t row,
                                const char* text);

} // namespace DashboardElementRows
