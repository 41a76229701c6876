// The frame's user-defined attributes with value statistics, and a method that sets them at
// known times of a run.
#pragma once

#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <string>

class FAStatistics;

class FAStatisticsTestBase : public TimedRunTest {
protected:
    // A new attribute of the frame, of the type named as the method language names it.
    void attribute(const char* name, const char* type);
    void setStatistics(const char* name, bool on);
    const FAStatistics* statisticsOf(const char* name);
    // A method of the frame with the source runs from the start of a run that ends at `end`.
    void runSetter(const std::string& source, double end);
};
