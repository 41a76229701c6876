// The date settings are process-wide: tests of dates start from the settings at load (base year
// 1970, date format 0, daylight saving off under the default rule, no file correction) and
// leave them so.
#pragma once

#include "KorvantBase/PhysDate.h"

#include <gtest/gtest.h>

class DateSettings : public ::testing::Test {
protected:
    static constexpr PhysDate::DayLightRule defaultRule{3, -1, 0, 2, 10, -1, 0, 3};

    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        PhysDate::setDayLight(true, defaultRule);
        PhysDate::setDayLight(false, defaultRule);
        PhysDate::setBaseYear(1970);
        PhysDate::setDateFormat(PhysDate::YearMonthDay12Hour);
        PhysDate::resetObjFileBaseYear();
    }

    // The stored value of a clock reading under the current settings.
    static double at(int year, int month, int day, int hour = 0, int minute = 0,
                     double seconds = 0) {
        double value = 0;
        PhysDate::mkTime({seconds, minute, hour, day, month, year}, value);
        return value;
    }
};
