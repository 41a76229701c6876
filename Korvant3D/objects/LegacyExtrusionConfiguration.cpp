/*
 * Converts a list of extrusion elements from older data so that their profiles and offsets refer
 * to an object of width 1. The entry point is convert: it first renumbers the kinds by element
 * name, then measures the span of all elements together, and last rescales each element by the
 * rule of its kind. The order matters because the rescaling chooses its rule by the renumbered
 * kind. The elements are changed in place, and the measured span is returned as the width.
 */
#include "Korvant3D/objects/LegacyExtrusionConfiguration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

constexpr double tolerance = 1e-6;

struct KindChange {
    std::uint8_t from;
    std::uint8_t to;
};
// Slots of changes left unfilled are 0 to 0 and count as no change. A row without changes can
// still matter: "Suspensions" is looked for by name in renumberKinds.
struct NamedRenumbering {
    std::string_view prefix;
    KindChange changes[2];
};

// Checked in this order; the first prefix an element's name begins with decides.
constexpr NamedRenumbering renumberings[] = {
    {"Legs", {{21, 20}, {23, 22}}},
    {"LegCrossbars", {}},
    {"Suspensions", {}},
    {"Rollers", {{15, 14}}},
    {"Railbars", {{2, 1}}},
    {"RailbarCrossbars", {{15, 14}}},
    {"Tube", {{2, 3}}},
    {"Chute", {{2, 3}}},
    {"Lanes", {}},
    {"LaneMarkers", {}},
    {"Frame", {{2, 0}}},
};

// An element without a name matches no row and so keeps its kind.
bool namedWith(const ExtrusionConfiguration& element, std::string_view prefix) {
    return element.name && std::string_view(*element.name).starts_with(prefix);
}

const NamedRenumbering* renumberingOf(const ExtrusionConfiguration& element) {
    const auto* row = std::find_if(
        std::begin(renumberings), std::end(renumberings),
        [&element](const NamedRenumbering& r) { return namedWith(element, r.prefix); });
    return row == std::end(renumberings) ? nullptr : row;
}

// An extreme within the tolerance of 0 scales nothing.
double sideFactor(double h, double extreme) {
    // Multiplying the extreme by this factor moves it by exactly h, and points nearer to 0 move in
    // proportion. The check also avoids a division by zero.
    return std::fabs(extreme) < tolerance ? 1.0 : 1.0 + h / extreme;
}

} // namespace

void LegacyExtrusionConfiguration::renumberKinds(ExtrusionConfigurationList& elements) {
    int chutes = 0;
    bool suspensions = false;
    for (ExtrusionConfiguration& element : elements) {
        const NamedRenumbering* row = renumberingOf(element);
        if (!row)
            continue;
        for (const KindChange& change : row->changes)
            if (change.from != change.to && element.configurationType == change.from) {
                // Only the first matching change applies, so a kind just assigned is not
                // renumbered again by the same row.
                element.configurationType = change.to;
                break;
            }
        suspensions = suspensions || row->prefix == "Suspensions";
        if (row->prefix == "Chute")
            ++chutes;
    }
    // A second pass is needed because the number of chutes and the presence of suspensions are
    // known only after the whole list is read. A chute of kind 2 becomes 3 in the first pass and,
    // where there are several chutes, 1 here; a railbar goes from 2 to 1 and, beside suspensions,
    // to 3.
    for (ExtrusionConfiguration& element : elements) {
        const NamedRenumbering* row = renumberingOf(element);
        if (!row)
            continue;
        if (chutes > 1 && row->prefix == "Chute" && element.configurationType == 3)
            element.configurationType = 1;
        if (suspensions && row->prefix == "Railbars" && element.configurationType == 1)
            element.configurationType = 3;
    }
}

double LegacyExtrusionConfiguration::spannedWidth(const ExtrusionConfigurationList& elements) {
    return highestExtrusionEnd(elements) - lowestExtrusionStart(elements);
}

void LegacyExtrusionConfiguration::rescaleToUnitWidth(ExtrusionConfiguration& element, double w) {
    // The amount by which each side moves inwards: 0.5 for a width of 2, negative for widths below
    // 1.
    const double h = (w - 1) / 2;
    ProfileContour& profile = element.profile;
    const auto [lowest, highest] = std::minmax_element(
        profile.begin(), profile.end(),
        [](const DCoordinate2d& a, const DCoordinate2d& b) { return a.x < b.x; });
    // For an empty profile both iterators are the end and must not be dereferenced.
    const double xmin = profile.empty() ? 0 : lowest->x;
    const double xmax = profile.empty() ? 0 : highest->x;
    switch (element.configurationType) {
    case 0:
    case 4:
    case 20:
    case 22:
        // Each side shifts by h towards the middle and points at 0 stay: with w = 2, x = -1
        // becomes -0.5 and x = 1 becomes 0.5.
        for (DCoordinate2d& point : profile) {
            if (point.x < -tolerance)
                point.x -= (1 - w) / 2;
            else if (point.x > tolerance)
                point.x += (1 - w) / 2;
        }
        break;
    case 1:
    case 5: {
        // All points move by the same amount, so the profile keeps its size.
        const double centre = (xmin + xmax) / 2;
        for (DCoordinate2d& point : profile)
            point.x += (1 - w) * centre;
        break;
    }
    case 2:
    case 6: {
        // The signs differ because the low side moves up by h and the high side down by h.
        const double below = sideFactor(h, xmin);
        const double above = sideFactor(-h, xmax);
        for (DCoordinate2d& point : profile) {
            if (point.x < -tolerance)
                point.x *= below;
            else if (point.x > tolerance)
                point.x *= above;
        }
        break;
    }
    case 3:
    case 7:
        for (DCoordinate2d& point : profile)
            point = {point.x / w, point.y / w};
        break;
    case 9:
    case 11:
    case 13:
    case 15:
    case 17:
    case 19:
        element.startOffset /= w;
        element.endOffset /= w;
        break;
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
    case 18: {
        // Both references are bound before either offset changes, since the first change could
        // reverse the comparison. With w = 1.5, offsets of -0.75 and 0.75 become -0.5 and 0.5,
        // whichever of them is the start.
        double& smaller =
            element.startOffset <= element.endOffset ? element.startOffset : element.endOffset;
        double& larger =
            element.startOffset <= element.endOffset ? element.endOffset : element.startOffset;
        smaller += h;
        larger -= h;
        break;
    }
    default:
        break;
    }
}

std::optional<double> LegacyExtrusionConfiguration::convert(ExtrusionConfigurationList& elements) {
    renumberKinds(elements);
    const double w = spannedWidth(elements);
    // Without a span there is nothing to divide by; the kinds stay renumbered, but no geometry is
    // rescaled.
    if (std::fabs(w) < tolerance)
        return std::nullopt;
    if (std::fabs(w - 1) >= tolerance)
        for (ExtrusionConfiguration& element : elements)
            if (element.configurationType <= 22)
                rescaleToUnitWidth(element, w);
    return w;
}
