// The MU places generated from an object's MU animation area: one MU path per cell of the
// carrier's grid, named "#<row>#<column>" (counted from 0) and holding one line anchor at the
// cell's centre; and the area found again from such places.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One MU path: its name and first anchor (empty for a path without anchors).
struct MUPlace {
    std::string name;
    std::vector<double> point;
};

struct GeneratedPlaceIndex {
    int row = 0;
    int column = 0;
};

// The area found from generated places, in the absolute form.
struct PlacedArea {
    std::uint8_t orientation = MUAnimationArea::floor;
    AxisRotation rotation;
    DCoordinate2d size;
    DCoordinate3d centre;
};

// Every MU path whose name starts with "#" is taken for a generated place when places are
// removed.
KORVANT_3D_API bool hasPlaceMark(std::string_view name);
// The row and column of a name of exactly the form "#<row>#<column>".
KORVANT_3D_API std::optional<GeneratedPlaceIndex> parseGeneratedPlaceName(std::string_view name);
KORVANT_3D_API std::string generatedPlaceName(int row, int column);

// The area's centre and size in the owner's store or unit measure, for the places; other
// owners' values as they are stored.
KORVANT_3D_API DCoordinate3d placesCentre(MUAnimationArea& area, const AreaOwnerMeasure& measure);
KORVANT_3D_API DCoordinate2d placesSize(const MUAnimationArea& area,
                                        const AreaOwnerMeasure& measure);
// Appends the places of a columns × rows grid spread evenly over the area (row i along the
// plane's first axis, column j along its second).
KORVANT_3D_API void appendGeneratedPlaces(const DCoordinate3d& centre, const DCoordinate2d& size,
                                          std::uint8_t orientation, int columns, int rows,
                                          std::vector<MUPlace>& places);
// The area spanned by the generated places among the paths, whose anchors have the form of
// the list (0 line, 1 poly-curve, 2 spline); none when they span fewer than two rows or two
// columns.
KORVANT_3D_API std::optional<PlacedArea> areaFromPlaces(const std::vector<MUPlace>& paths,
                                                        int pointForm, int columns, int rows);
// A new enabled area record taking the found area through the owner's conversions.
KORVANT_3D_API MUAnimationArea areaRecordFromPlaces(const PlacedArea& found,
                                                    const AreaOwnerMeasure& measure);
