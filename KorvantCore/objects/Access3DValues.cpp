#include "KorvantCore/objects/Access3DValues.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace Access3DValues {

using T = TransientObject;

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

void readEnum(std::span<const EnumEntry> entries, std::int32_t value, T& result) {
    for (const EnumEntry& entry : entries)
        if (entry.value == value) {
            result.setString(modelLanguage == memberGerman ? entry.german : entry.english);
            return;
        }
    result.setString("");
}

// The entry's value, or none (8634 set) for a name no entry has.
std::optional<std::int32_t> writtenEnum(std::span<const EnumEntry> entries, const T& value,
                                        T& result) {
    const char* text = value.getString();
    for (const EnumEntry& entry : entries)
        if (text && (sameLetters(text, entry.english) || sameLetters(text, entry.german)))
            return entry.value;
    result.setErrorId(CommonMessages::outOfRange);
    return std::nullopt;
}

// An integer, or a real within the 32-bit range; anything else is 0.
std::int32_t toInt32(const T& value) {
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    if (!T::isNumberKind(value.getKind()))
        return 0;
    double number = value.numericValue();
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(number);
}

void setOwned(MemberAccess& request, bool owned) {
    request.ownership = owned ? 1 : 0;
}

void readPoint(const DCoordinate3d& point, std::uint8_t kind, T& result) {
    const double values[3] = {point.x, point.y, point.z};
    result.setPoint(values, 3, kind);
}

// Three lengths; a refusal (9446, 9447) is left in the result.
std::optional<DCoordinate3d> writtenPoint(const T& value, T& result) {
    double values[3];
    if (!value.getPoint(values, 3, result))
        return std::nullopt;
    return DCoordinate3d{values[0], values[1], values[2]};
}

// (angle in degrees, axis) out of the facade's (radians, axis).
void readRotation(const std::vector<double>& rotation, T& result) {
    double values[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < rotation.size(); ++i)
        values[i] = rotation[i];
    values[0] *= toDegrees;
    result.setScalarArray(T::kindReal, sizeof(double), values, 4);
}

WrittenRotation writtenRotation(const T& value, T& result, std::size_t longestArray) {
    WrittenRotation written;
    if (T::isPlainNumberKind(value.getKind())) {
        written.refused = false;
        written.angleOnly = true;
        written.angle = value.numericValue() * toRadians;
        return written;
    }
    if (value.getKind() != T::kindArray) {
        result.setErrorId(incompatibleAssignmentMessage);
        return written;
    }
    std::vector<double> reals;
    if (!value.getRealVector(reals)) {
        result.setErrorId(arrayTypeMessage);
        return written;
    }
    if (reals.size() != 4 && reals.size() != longestArray) {
        result.setErrorId(arraySizeMessage);
        return written;
    }
    reals.resize(4);
    if (std::all_of(reals.begin() + 1, reals.end(), [](double c) { return std::abs(c) <= 1e-6; })) {
        result.setErrorId(incompatibleAssignmentMessage);
        return written;
    }
    if (reals[0] < -360 || reals[0] > 360) {
        result.setErrorIdArgs2(notInRangeMessage, MsgArg::fromDouble(reals[0]),
                               MsgArg::fromString("[-360, 360]"));
        return written;
    }
    reals[0] *= toRadians;
    written.refused = false;
    written.rotation = std::move(reals);
    return written;
}

// A scale: a number stands for all three axes; a component under the floor is refused.
std::optional<DCoordinate3d> writtenScale(const T& value, T& result, ScaleFloor floor) {
    std::optional<DCoordinate3d> scale;
    if (T::isPlainNumberKind(value.getKind())) {
        double s = value.numericValue();
        scale = DCoordinate3d{s, s, s};
    } else if (value.getKind() == T::kindArray) {
        scale = writtenPoint(value, result);
        if (!scale)
            return std::nullopt;
    } else {
        result.setErrorId(incompatibleAssignmentMessage);
        return std::nullopt;
    }
    const auto refused = [floor](double c) {
        return (floor == ScaleFloor::magnitude ? std::abs(c) : c) < 1e-18;
    };
    if (refused(scale->x) || refused(scale->y) || refused(scale->z)) {
        result.setErrorId(floor == ScaleFloor::magnitude ? mustNotBeZeroMessage
                                                         : nonPositiveMessage);
        return std::nullopt;
    }
    return scale;
}

} // namespace Access3DValues
