#include "Korvant3D/model/ExtrusionConfiguration.h"

#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double extrusionWidthTolerance = 1e-6;

// The default profile in the contour's place, its missing extents taken as 1.
ProfileContour defaultProfileInPlaceOf(const ProfileContour& contour) {
    const double width = ExtrusionConfiguration::profileWidth(contour);
    const double height = ExtrusionConfiguration::profileHeight(contour);
    return ExtrusionConfiguration::rectangleProfile(
        width == 0 ? 1 : width, height == 0 ? 1 : height,
        ExtrusionConfiguration::profileBoundsCentre(contour));
}

double profileMaximumX(const ProfileContour& contour) {
    double result = -DBL_MAX;
    for (const DCoordinate2d& point : contour)
        result = std::max(result, point.x);
    return result;
}

} // namespace

ExtrusionConfiguration::ExtrusionConfiguration() : profile(4, DCoordinate2d{}) {
    normalize();
}

Material ExtrusionConfiguration::notOwnMaterial() {
    Material material;
    material.ambient |= 0xFF000000;
    return material;
}

ProfileContour ExtrusionConfiguration::rectangleProfile(double width, double height,
                                                        DCoordinate2d centre) {
    const double e = width / 2;
    const double f = height / 2;
    return {{centre.x - e, centre.y - f},
            {centre.x + e, centre.y - f},
            {centre.x + e, centre.y + f},
            {centre.x - e, centre.y + f},
            {centre.x - e, centre.y - f}};
}

double ExtrusionConfiguration::profileWidth(const ProfileContour& contour) {
    return contour.empty() ? 0 : profileMaximumX(contour) - profileMinimumX(contour);
}

double ExtrusionConfiguration::profileHeight(const ProfileContour& contour) {
    return contour.empty() ? 0 : profileMaximumY(contour) - profileMinimumY(contour);
}

double ExtrusionConfiguration::profileMinimumX(const ProfileContour& contour) {
    double result = DBL_MAX;
    for (const DCoordinate2d& point : contour)
        result = std::min(result, point.x);
    return result;
}

DCoordinate2d ExtrusionConfiguration::profileBoundsCentre(const ProfileContour& contour) {
    if (contour.empty())
        return {};
    const auto [minX, maxX] = std::minmax_element(
        contour.begin(), contour.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        contour.begin(), contour.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    return {(maxX->x + minX->x) / 2, (maxY->y + minY->y) / 2};
}

double ExtrusionConfiguration::profileMinimumY(const ProfileContour& contour) {
    double result = DBL_MAX;
    for (const DCoordinate2d& point : contour)
        result = std::min(result, point.y);
    return result;
}

double ExtrusionConfiguration::profileMaximumY(const ProfileContour& contour) {
    double result = -DBL_MAX;
    for (const DCoordinate2d& point : contour)
        result = std::max(result, point.y);
    return result;
}

bool ExtrusionConfiguration::isValidProfile(const ProfileContour& contour) {
    if (contour.size() <= 3 || !(contour.front() == contour.back()) || profileWidth(contour) == 0 ||
        profileHeight(contour) == 0)
        return false;
    return std::adjacent_find(contour.begin(), contour.end()) == contour.end();
}

ProfileContour ExtrusionConfiguration::usableProfile(const ProfileContour& contour) {
    if (contour.size() > 2 && profileWidth(contour) != 0 && profileHeight(contour) != 0)
        return contour;
    return defaultProfileInPlaceOf(contour);
}

ProfileContour ExtrusionConfiguration::cleanedProfile(const ProfileContour& contour) {
    ProfileContour cleaned;
    for (const DCoordinate2d& point : contour)
        if (cleaned.empty() || !(cleaned.back() == point))
            cleaned.push_back(point);
    const bool removed = cleaned.size() != contour.size();
    if (!cleaned.empty() && !(cleaned.back() == cleaned.front()))
        cleaned.push_back(cleaned.front());
    return removed ? usableProfile(cleaned) : cleaned;
}

bool ExtrusionConfiguration::typeFromOlderCoding(int kind, int a, int b, int c, std::uint8_t& type,
                                                 bool& swapOffsets) {
    swapOffsets = false;
    const bool once = c == 1;
    if (kind == 0 && a == 1 && b == 2 && c == 0) {
        type = 2;
    } else if (kind == 1 && a == 0 && b == 0) {
        type = once ? 13 : 19;
    } else if (kind == 1 && a == 3 && b == 3) {
        type = once ? 9 : 15;
    } else if (kind == 1 && a == 4 && b == 4) {
        type = once ? 11 : 17;
    } else if (kind == 2 && ((a == 0 && b == 3) || (a == 3 && b == 0))) {
        type = once ? 21 : 23;
        swapOffsets = a == 0;
    } else {
        return false;
    }
    return true;
}

bool ExtrusionConfiguration::isValid() const {
    if (configurationType >= typeCount || !isValidProfile(profile))
        return false;
    if (usesRange() && startOffset == endOffset)
        return false;
    return usesRepetition() ? repetitionInterval >= 0 : repetitionInterval == 0;
}

void ExtrusionConfiguration::normalize() {
    if (isValid())
        return;
    // Three points make no closed profile: they give way to the default one as well.
    if (profile.size() <= 3 || profileWidth(profile) == 0 || profileHeight(profile) == 0) {
        profile = defaultProfileInPlaceOf(profile);
    } else if (!isValidProfile(profile)) {
        profile = cleanedProfile(profile);
    }
    if (usesRange() && startOffset == endOffset) {
        startOffset -= 0.5;
        endOffset += 0.5;
    }
    if (!usesRepetition())
        repetitionInterval = 0;
    else if (repetitionInterval < 0)
        repetitionInterval = 1;
}

ProfileContour ExtrusionConfiguration::widenProfile(double factor) const {
    const double d = factor - 1;
    if (std::fabs(d) < extrusionWidthTolerance)
        return profile;
    ProfileContour widened = profile;
    switch (configurationType) {
    case 0:
    case 4:
    case 20:
    case 22:
        for (DCoordinate2d& point : widened)
            if (point.x <= -extrusionWidthTolerance)
                point.x -= d / 2;
            else if (point.x >= extrusionWidthTolerance)
                point.x += d / 2;
        break;
    case 1:
    case 5: {
        const double width = profileWidth(profile);
        for (DCoordinate2d& point : widened)
            point.x += d * width;
        break;
    }
    case 2:
    case 6: {
        const double xMin = profileMinimumX(profile);
        const double xMax = profileMaximumX(profile);
        const double negative = xMin > -extrusionWidthTolerance ? 1 : 1 - (d / 2) / xMin;
        const double positive = xMax < extrusionWidthTolerance ? 1 : 1 + (d / 2) / xMax;
        for (DCoordinate2d& point : widened)
            if (point.x <= -extrusionWidthTolerance)
                point.x *= negative;
            else if (point.x >= extrusionWidthTolerance)
                point.x *= positive;
        break;
    }
    case 3:
    case 7:
        for (DCoordinate2d& point : widened) {
            point.x *= factor;
            point.y *= factor;
        }
        break;
    default:
        break;
    }
    return widened;
}

bool ExtrusionConfiguration::operator==(const ExtrusionConfiguration& other) const {
    return profile == other.profile && material == other.material &&
           configurationType == other.configurationType && graphicGroupId == other.graphicGroupId &&
           startOffset == other.startOffset && endOffset == other.endOffset &&
           repetitionInterval == other.repetitionInterval && name == other.name;
}

int findExtrusionConfiguration(const ExtrusionConfigurationList& list, const char* name) {
    if (!name)
        return -1;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const std::optional<std::string>& entryName = list[std::size_t(i)].name;
        if (entryName && compareNamesNoCase(entryName->c_str(), name) == 0)
            return i;
    }
    return -1;
}

double lowestExtrusionStart(const ExtrusionConfigurationList& list) {
    double lowest = 0;
    for (const ExtrusionConfiguration& entry : list)
        lowest = std::min(lowest, entry.usesRange()
                                      ? std::min(entry.startOffset, entry.endOffset)
                                      : ExtrusionConfiguration::profileMinimumX(entry.profile));
    return lowest;
}

double highestExtrusionEnd(const ExtrusionConfigurationList& list) {
    double highest = 0;
    for (const ExtrusionConfiguration& entry : list)
        highest = std::max(highest, entry.usesRange() ? std::max(entry.startOffset, entry.endOffset)
                                                      : profileMaximumX(entry.profile));
    return highest;
}
