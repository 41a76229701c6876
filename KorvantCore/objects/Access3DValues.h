// How the values of the "_3D" members cross between the method language and the 3D facade:
// angles in degrees here and radians there, points, rotations, scales, enumerated names and
// 32-bit integers, with the refusals each conversion gives.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TransientObject;
struct MemberAccess;

namespace Access3DValues {

inline constexpr double toRadians = 0.017453292519943295;
inline constexpr double toDegrees = 57.29577951308232;
inline constexpr std::uint32_t animationAreaNotActiveMessage = 8001;
inline constexpr std::uint32_t incompatibleAssignmentMessage = 8048;
inline constexpr std::uint32_t notAssignableMessage = 8049;
inline constexpr std::uint32_t notInRangeMessage = 8115;
inline constexpr std::uint32_t invalidArgumentValueMessage = 8523;
inline constexpr std::uint32_t argumentOutOfRangeMessage = 8635;
inline constexpr std::uint32_t arraySizeMessage = 9446;
inline constexpr std::uint32_t arrayTypeMessage = 9447;
inline constexpr std::uint32_t mustNotBeZeroMessage = 9218;
inline constexpr std::uint32_t nonPositiveMessage = 8631;

// One value of an enumerated attribute and its keyword in both languages.
struct EnumEntry {
    const char* english;
    const char* german;
    std::int32_t value;
};

// The name of the first entry of the value in the model's language, else the empty text.
KORVANT_CORE_API void readEnum(std::span<const EnumEntry> entries, std::int32_t value,
                               TransientObject& result);
// The entry's value, or none (8634 set) for a name no entry has.
KORVANT_CORE_API std::optional<std::int32_t> writtenEnum(std::span<const EnumEntry> entries,
                                                         const TransientObject& value,
                                                         TransientObject& result);
// An integer, or a real within the 32-bit range; anything else is 0.
KORVANT_CORE_API std::int32_t toInt32(const TransientObject& value);
KORVANT_CORE_API void setOwned(MemberAccess& request, bool owned);
KORVANT_CORE_API void readPoint(const DCoordinate3d& point, std::uint8_t kind,
                                TransientObject& result);
// Three lengths; a refusal (9446, 9447) is left in the result.
KORVANT_CORE_API std::optional<DCoordinate3d> writtenPoint(const TransientObject& value,
                                                           TransientObject& result);
// (angle in degrees, axis) out of the facade's (radians, axis).
KORVANT_CORE_API void readRotation(const std::vector<double>& rotation, TransientObject& result);

// A written rotation: a number is an angle about the z axis, an array the angle and the axis.
struct WrittenRotation {
    bool refused = true;
    bool angleOnly = false;
    double angle = 0; // radians
    std::vector<double> rotation;
};

// `longestArray` may be 7 where an outdated centre may follow the four values; the caller
// warns about it.
KORVANT_CORE_API WrittenRotation writtenRotation(const TransientObject& value,
                                                 TransientObject& result,
                                                 std::size_t longestArray = 4);

// How small a scale component may not be: of magnitude below 1e-18 (9218), or below 1e-18 at
// all, negative ones too (8631).
enum class ScaleFloor { magnitude, value };

// A scale: a number stands for all three axes; a component under the floor is refused.
KORVANT_CORE_API std::optional<DCoordinate3d>
writtenScale(const TransientObject& value, TransientObject& result, ScaleFloor floor);

} // namespace Access3DValues
