/*
 * Breaks an instant into local calendar fields with a fractional second and has PhysDate combine
 * them into one double.
 */
#include "KorvantCore/methods/LocalClock.h"

#include "KorvantBase/PhysDate.h"

#include <ctime>

double LocalClock::dateTimeOf(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // floor rounds downwards before 1970 too, so the remainder is not negative: -0.25 s gives
    // whole = -1 s and 750 ms.
    auto whole = floor<seconds>(instant);
    std::time_t time = system_clock::to_time_t(whole);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return 0;
    PhysDate::dtStruct reading{};
    reading.seconds = local.tm_sec + duration_cast<milliseconds>(instant - whole).count() / 1000.0;
    reading.minute = local.tm_min;
    reading.hour = local.tm_hour;
    reading.day = local.tm_mday;
    reading.month = local.tm_mon + 1;
    reading.year = local.tm_year + 1900;
    double value = 0;
    PhysDate::mkTime(reading, value);
    return value;
}
