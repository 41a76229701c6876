// The six measures of a moving unit as one record, in the order a 3D view reads them: each
// extent followed by the booking point's place along it, relative to the extent.
#pragma once

struct TokenMeasurements {
    double length = 1;
    double bookPntLRel = 0;
    double width = 1;
    double bookPntWRel = 0;
    double height = 1;
    double bookPntHRel = 0;

    bool operator==(const TokenMeasurements&) const = default;
};
