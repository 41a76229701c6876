// The measures of a conveyor's components as the extrusion page's controls give them, in
// metres. The profile plane spans the object's width from x = -0.5 to 0.5, y upward from the
// path's height.
#pragma once

#include <cstdint>

enum class ConveyorType : std::uint8_t {
    userDefined,
    track,
    beltConveyor,
    rollerConveyor,
    railConveyor,
    tubeConveyor,
    chuteConveyor,
    suspensionTrack,
};

// Legs stand under the path, suspensions hang from the ceiling above it.
struct LegSettings {
    enum Multiplicity : std::uint8_t { single, anchors, equidistant };
    // Legs: 0 round, 1 round with crossbars, 2 square, 3 square with crossbars. Suspensions: 0
    // round, 1 square.
    enum Kind : std::uint8_t { round, roundWithCrossbars, square, squareWithCrossbars };

    // None: not present. "Not defined": present but not valid, and what is there stays.
    bool present = false;
    bool valid = true;
    std::uint8_t kind = round;
    double diameter = 0.1;
    Multiplicity multiplicity = anchors;
    // Between two legs, for equidistant ones only.
    double distance = 0;
    // The ceiling height of suspensions; 0 for legs.
    double endOffset = 0;
};

struct RollerSettings {
    double diameter = 0.1;
};

struct RailbarSettings {
    int count = 2;
    double width = 0.05;
    bool crossbars = false;
    double crossbarDistance = 0.2;
    // 1 inverted T, 2 H section, any other a rectangle.
    int profileStyle = 1;
};

struct TubeSettings {
    double thickness = 0.05;
};

struct ChuteSettings {
    enum Kind : std::uint8_t { solidRectangular, solidRound, rails };
    double thickness = 0.05;
    Kind kind = solidRectangular;
    // Of rails only.
    int count = 1;
};

struct LaneSettings {
    int count = 1;
    double height = 0.1;
};

struct FrameSettings {
    double height = 0.1;
    // Of the side frames of belt and roller conveyors; the plate of a rail conveyor spans 1.
    double width = 1;
};

struct ConveyorSettings {
    LegSettings legs;
    LegSettings suspensions;
    RollerSettings rollers;
    RailbarSettings railbars;
    TubeSettings tube;
    ChuteSettings chute;
    LaneSettings lanes;
    FrameSettings frame;
};
