// The anchor records that the path and profile editors hold, one kind per path kind. Lengths and
// positions are metres, times seconds, angles radians; a negative length or time is not set.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>

class KORVANT_3D_API AnchorBaseData {
public:
    virtual ~AnchorBaseData() = default;

    virtual void setPosition(const DCoordinate3d& position);
    DCoordinate3d position() const { return {x, y, z}; }

    double x = 0;
    double y = 0;
    double z = 0;
};

class KORVANT_3D_API AnimationAnchorBaseData : public AnchorBaseData {
public:
    // What a length or a time holds when it is not given.
    static constexpr double notSet = -99.99;

    // A segment that is not fixed loses its length; the list's recompute measures it again.
    void setPosition(const DCoordinate3d& position) override;
    bool hasTime() const { return segmentTime >= 0; }

    // Set: the next anchor is moved so that the segment keeps its length.
    std::uint8_t segmentFixed = 0;
    double segmentLength = notSet;
    double segmentTime = notSet;
};

// Robot-arm and crossing points.
class KORVANT_3D_API AnchorData_Coordinate : public AnchorBaseData {
public:
    bool operator==(const AnchorData_Coordinate& other) const;
};

// A point of an extrusion profile: z stays 0.
class KORVANT_3D_API AnchorData_Profile : public AnchorBaseData {
public:
    bool operator==(const AnchorData_Profile& other) const;
};

class KORVANT_3D_API AnchorData_Spline : public AnimationAnchorBaseData {
public:
    bool operator==(const AnchorData_Spline& other) const;
};

// A lines path turns the moving object about the axis by the angle on the way to the anchor.
class KORVANT_3D_API AnchorData_Lines : public AnimationAnchorBaseData {
public:
    bool operator==(const AnchorData_Lines& other) const;

    DCoordinate3d rotationAxis{0, 0, -1};
    double rotationAngle = 0;
};

// Equal positions, and times and lengths both unset or both set and equal.
KORVANT_3D_API bool sameAnimationAnchor(const AnimationAnchorBaseData& one,
                                        const AnimationAnchorBaseData& other);
