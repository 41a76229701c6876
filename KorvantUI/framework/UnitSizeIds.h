// The ids of a moving unit's size rows, the same on every page that shows the size: each
// extent, its relative booking point, and the text beside the booking point that gives its
// distance from the unit's front.
#pragma once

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
};
