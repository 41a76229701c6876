/*
 * Fills a rectangle on a fresh white device context for each case and reads single pixels back,
 * checking the pattern, its colour and its bounds.
 */
#include "KorvantCore/util/HatchedFill.h"

#include <gtest/gtest.h>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;

TEST(HatchedFill, ChecksTheRectangleInTheWindowsColourCoarserAtAHalfAndAQuarter) {
    struct Case {
        const char* what;
        bool active;
        double scale;
        // Pixels along the first row from x = 1: colour or left as they were.
        bool firstRow[5];
        DeviceContext::Color color;
    };
    // Entry i of firstRow stands for x = i + 1. At full size columns 1, 3 and 5 are coloured; in
    // the coarser pattern 1 and 4 are, a step of three. A scale of 0.52 keeps the fine pattern, so
    // merely being near a half is not enough.
    const Case cases[] = {
        {"single pixels at full size",
         true,
         1.0,
         {true, false, true, false, true},
         HatchedFill::activeColor},
        {"an inactive window's lighter colour",
         false,
         1.0,
         {true, false, true, false, true},
         HatchedFill::inactiveColor},
        {"three by three at a half",
         true,
         0.5,
         {true, false, false, true, false},
         HatchedFill::activeColor},
        {"three by three at a quarter",
         true,
         0.25,
         {true, false, false, true, false},
         HatchedFill::activeColor},
        {"single pixels just off a half",
         true,
         0.52,
         {true, false, true, false, true},
         HatchedFill::activeColor},
    };
    for (const Case& c : cases) {
        // The context is two pixels larger than the rectangle, leaving a margin where an overrun
        // would show.
        DeviceContext dc(12, 12, white);
        HatchedFill::fillHatchedRect(dc, c.active, c.scale, 0, 0, 10, 10);
        EXPECT_EQ(dc.pixel(0, 0), white) << c.what;
        for (int x = 1; x <= 5; ++x)
            EXPECT_EQ(dc.pixel(x, 0), c.firstRow[x - 1] ? c.color : white) << c.what << " x " << x;
        EXPECT_EQ(dc.pixel(10, 3), white) << c.what << ": outside the rectangle";
    }
}

} // namespace
