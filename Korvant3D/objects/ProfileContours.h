// The standard cross-sections of generated graphics, made from a kind and a few measures, and
// recognised back from their points. The generator writes into one result buffer that the next
// outermost call overwrites; callers set the parameters they need before calling.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"

#include <cstdint>
#include <numbers>

struct ProfileParameters {
    // Radians: elliptic outlines run between the two.
    double startAngle = 0;
    double endAngle = 2 * std::numbers::pi;
    // Of rings, frames and steel sections.
    double wallThickness = 0.2;
    // The divisor in the segment count of ellipses.
    double arcStep = 0.2;
    // Of an elliptic arc when the caller gives none.
    std::int32_t defaultSegments = 6;
    // Elliptic outlines from the end angle down and rectangles counter-clockwise; inverted for
    // the inner outline of rings and frames.
    bool winding = true;
};

class KORVANT_3D_API ProfileContours {
public:
    enum Kind {
        ellipse = 1,
        ellipticSector = 2,
        ring = 3,
        rectangle = 4,
        frame = 5,
        ellipticArc = 6,
        invertedTee = 7,
        hSection = 8,
        uSection = 9,
    };

    ProfileParameters& parameters() { return parameters_; }

    // Width and height are the full extents; segments count for kind 6 only (0: the default).
    // Any other kind gives an empty contour.
    const ProfileContour& generate(int kind, double width, double height, DCoordinate2d centre,
                                   int segments = 0);
    // The kind (1, 3 to 9) whose contour this is, or 0.
    int classify(ProfileContour contour);

    // 0x301 for the kinds that use the wall thickness, 0x300 for all others.
    static std::uint32_t parameterMask(int kind);

private:
    void append(int kind, double width, double height, DCoordinate2d centre, int segments);
    void appendEllipse(double a, double b, DCoordinate2d centre);
    void appendArc(double a, double b, DCoordinate2d centre);
    bool regeneratesExactly(const ProfileContour& contour, int kind, double thickness);
    int classifyRing(const ProfileContour& contour, std::size_t split);

    ProfileParameters parameters_;
    ProfileContour result_;
    int depth_ = 0;
};
