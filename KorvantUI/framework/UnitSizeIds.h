// The ids of a moving unit's size rows, the same on every page that shows the size: each
// extent, its relative booking point, and the text beside the booking point that gives its
// distance from the unit's front.
#pragma once

#include <array>

struct UnitSizeIds {
    enum Id {
        lengthId = 3182,
        widthId = 3161,
        heightId = 3746,
        lengthBookingPointId = 1826,
        widthBookingPointId = 3163,
        heightBookingPointId = 3748,
        lengthBookingPointTextId = 1832,
        widthBookingPointTextId = 3164,
        heightBookingPointTextId = 3749,
    };
    // The extents, then their booking points; the texts beside the three booking points.
    static constexpr std::array<int, 6> fields = {lengthId,
                                                  widthId,
                                                  heightId,
                                                  lengthBookingPointId,
                                                  widthBookingPointId,
                                                  heightBookingPointId};
    static constexpr std::array<int, 3> bookingPointTexts = {
        lengthBookingPointTextId, widthBookingPointTextId, heightBookingPointTextId};
};
