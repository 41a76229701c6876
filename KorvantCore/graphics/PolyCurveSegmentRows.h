// The segments of a poly-curve as the rows of the segments table that the user edits: one row per
// segment in degrees and the display's length unit, and back, with the rules that keep a typed
// curve drawable. The first row is the start record, unless the rows carry segment times (an
// animation path, whose first segment leads somewhere).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/graphics/PolycurveSegment.h"

#include <optional>
#include <span>
#include <vector>

// One row as typed or shown; an empty cell holds no value.
struct KORVANT_CORE_API PolyCurveSegmentRow {
    std::optional<double> turn;
    std::optional<double> length;
    std::optional<double> curveAngle;
    std::optional<double> radius;
    bool verticalCurve = false;
    std::optional<double> heightDelta;
    std::optional<double> time;
    // The height change was typed into this row, not merely shown.
    bool heightTyped = false;

    // Nothing in the turn, length, curve angle, radius and height cells.
    bool isBlank() const;
};

class KORVANT_CORE_API PolyCurveSegmentRows {
public:
    enum Column : int {
        turnColumn = 1,
        lengthColumn,
        curveAngleColumn,
        radiusColumn,
        verticalColumn,
        heightColumn,
        timeColumn,
    };
    // A segment time that is not set.
    static constexpr double noTime = -99.99;

    struct Rules {
        bool timed = false;
        // The number of segments the owner needs, -1 for any.
        int requiredCount = -1;
        // With three segments required: the size of the third one's turn, radians.
        double requiredThirdTurn = 0;
        bool arcsAllowed = true;
        double metresPerUnit = 1;
    };

    enum class Outcome {
        // The segments replace the curve.
        read,
        // Too few rows, or not the number the owner needs: nothing changes.
        ignored,
        // A cell breaks a rule: nothing changes, `column` and `row` (from 1) name it.
        refused,
    };
    struct Result {
        Outcome outcome = Outcome::ignored;
        int column = 0;
        int row = 0;
        // Rows without content were left out.
        bool rowsDropped = false;
        std::vector<PolycurveSegment> segments;
        std::vector<double> times;
    };

    // Blank rows at the end do not count.
    static Result read(std::span<const PolyCurveSegmentRow> rows, const Rules& rules);

    // The rows that show the segments (with their times when given; an unset time stays empty).
    static std::vector<PolyCurveSegmentRow> rowsOf(const std::vector<PolycurveSegment>& segments,
                                                   const std::vector<double>* times,
                                                   double metresPerUnit);

    // Where placed segments end: walked from (0, 0, startHeight), then scaled, mirrored (bits 0
    // to 2 for x, y, z), turned about the axis and moved to the origin.
    struct Placement {
        DCoordinate3d origin;
        double startHeight = 0;
        double angle = 0;
        DCoordinate3d axis{0, 0, 1};
        DCoordinate3d scale{1, 1, 1};
        int mirror = 0;
    };
    static std::vector<DCoordinate3d> endPoints(const std::vector<PolycurveSegment>& segments,
                                                const Placement& placement);
};
