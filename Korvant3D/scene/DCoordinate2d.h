// A point or vector of two doubles.
#pragma once

struct DCoordinate2d {
    double x = 0;
    double y = 0;
    bool operator==(const DCoordinate2d&) const = default;
};
