/*
 * Sleeps between Start and Stop and expects a total of exactly zero, as this ProfilingData keeps
 * no time.
 */
#include "KorvantBase/ProfilingData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(ProfilingData, MeasuresNothing) {
    BaseDLL::ProfilingData watch("load");
    BaseDLL::ProfilingData::ResetTimes();
    watch.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    watch.Stop();
    EXPECT_EQ(watch.GetTotalTime(), 0.0);
}
