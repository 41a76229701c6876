// One configuration of an extrusion: which 2D profile, in which material, is swept over which
// stretch of the path and how often it repeats. The type (0-23) decides which of the three
// numbers count; an entry that breaks its type's rules or has no usable profile is repaired by
// normalize rather than refused.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/Material.h"
#include "Korvant3D/scene/DCoordinate2d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A 2D cross-section outline (the core has a Contour of its own: barred-area outlines).
using ProfileContour = std::vector<DCoordinate2d>;

struct KORVANT_3D_API ExtrusionConfiguration {
    static constexpr std::uint8_t typeCount = 24;
    static constexpr std::int32_t maxGraphicGroupId = 10;

    ProfileContour profile;
    // Not own: the object's material is used.
    Material material = notOwnMaterial();
    std::uint8_t configurationType = 2;
    std::int32_t graphicGroupId = 0;
    double startOffset = 0;
    double endOffset = 0;
    double repetitionInterval = 0;
    std::optional<std::string> name;

    // Four points at the origin, normalised into the default rectangle.
    ExtrusionConfiguration();

    static Material notOwnMaterial();
    // The rectangle profile of the size around the centre, closed, counter-clockwise.
    static ProfileContour rectangleProfile(double width, double height, DCoordinate2d centre);
    // More than 3 points, closed, with width and height, no point equal to its predecessor.
    static bool isValidProfile(const ProfileContour& contour);
    static double profileWidth(const ProfileContour& contour);
    static double profileHeight(const ProfileContour& contour);
    // DBL_MAX and -DBL_MAX for an empty contour.
    static double profileMinimumY(const ProfileContour& contour);
    static double profileMaximumY(const ProfileContour& contour);
    // DBL_MAX for an empty contour.
    static double profileMinimumX(const ProfileContour& contour);
    // The centre of the bounding rectangle; (0, 0) for an empty contour.
    static DCoordinate2d profileBoundsCentre(const ProfileContour& contour);
    // The contour with more than two points and an extent both ways; else the default
    // rectangle in its place, a missing extent taken as 1.
    static ProfileContour usableProfile(const ProfileContour& contour);
    // Without points equal to their predecessors, closed; usable when points were removed.
    static ProfileContour cleanedProfile(const ProfileContour& contour);
    // The type of the coding older texts and tables use (kind, a, b, c); false for a
    // combination that names none. `swapOffsets` tells that start and end stand swapped.
    static bool typeFromOlderCoding(int kind, int a, int b, int c, std::uint8_t& type,
                                    bool& swapOffsets);

    // A lateral range across the path (start and end offsets): types 8-19. Repetitions: types
    // 14-19, 22 and 23.
    bool usesRange() const { return configurationType >= 8 && configurationType <= 19; }
    bool usesRepetition() const {
        return (configurationType >= 14 && configurationType <= 19) || configurationType == 22 ||
               configurationType == 23;
    }
    bool isValid() const;
    void normalize();
    // The profile adapted to a width factor as the type widens it.
    ProfileContour widenProfile(double factor) const;

    bool operator==(const ExtrusionConfiguration& other) const;
};

using ExtrusionConfigurationList = std::vector<ExtrusionConfiguration>;

// The last entry of the name, compared without regard to case; -1 for none and for no name.
KORVANT_3D_API int findExtrusionConfiguration(const ExtrusionConfigurationList& list,
                                              const char* name);
// The lateral extent of the elements, across the path: a ranged element spans its start and
// end offsets, any other its profile's x values; the lowest is no more than 0, the highest
// no less than 0.
KORVANT_3D_API double lowestExtrusionStart(const ExtrusionConfigurationList& list);
KORVANT_3D_API double highestExtrusionEnd(const ExtrusionConfigurationList& list);
