// The transporter statistics: intervals that outrank each other, the figures the members read
// and the keyword block.
#include "KorvantCore/transport/VehicleStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Kind = VehicleStatistics::Kind;

// The keyword tables are built when the core starts.
class VehicleStatisticsTest : public ObjectModelTest {};

TEST_F(VehicleStatisticsTest, TwoFailuresGiveTheirMeanAndDeviation) {
    VehicleStatistics record;
    record.begin(VehicleStatistics::fault, 0);
    record.end(VehicleStatistics::fault, 10);
    record.begin(VehicleStatistics::fault, 50);
    record.end(VehicleStatistics::fault, 70);
    const VehicleStatistics::Figures f = record.figures(VehicleStatistics::fault, 100);
    EXPECT_EQ(f.count, 2);
    EXPECT_DOUBLE_EQ(f.time, 30);
    EXPECT_DOUBLE_EQ(f.portion, 0.3);
    EXPECT_DOUBLE_EQ(f.mean, 15);
    EXPECT_NEAR(f.deviation, std::sqrt(50.0), 1e-12);
}

TEST_F(VehicleStatisticsTest, OneFailureHasNoDeviationAndNoObservationNoPortion) {
    VehicleStatistics record;
    record.begin(VehicleStatistics::fault, 5);
    record.end(VehicleStatistics::fault, 12);
    const VehicleStatistics::Figures f = record.figures(VehicleStatistics::fault, 0);
    EXPECT_DOUBLE_EQ(f.mean, 7);
    EXPECT_EQ(f.deviation, 0);
    EXPECT_EQ(f.portion, 0);
    EXPECT_EQ(record.figures(VehicleStatistics::pause, 10).mean, 0) << "no pause, no mean";
}

// One open interval, a higher one that comes and goes over it: what the lower one counts.
struct RankCase {
    const char* name;
    Kind lower;
    double lowerBegin;
    Kind higher;
    double higherBegin;
    double higherEnd;
    double lowerEnd;
    // The lower interval's count and time, and the higher's time.
    std::int32_t lowerCount;
    double lowerTime;
    double higherTime;
};

class IntervalRankTest : public ObjectModelTest, public testing::WithParamInterface<RankCase> {};

TEST_P(IntervalRankTest, AHigherIntervalTakesItsTimeFromALowerOne) {
    const RankCase& c = GetParam();
    VehicleStatistics record;
    record.begin(c.lower, c.lowerBegin);
    record.begin(c.higher, c.higherBegin);
    // The lower one ends first when it ends inside the higher one.
    if (c.lowerEnd < c.higherEnd) {
        record.end(c.lower, c.lowerEnd);
        record.end(c.higher, c.higherEnd);
    } else {
        record.end(c.higher, c.higherEnd);
        record.end(c.lower, c.lowerEnd);
    }
    EXPECT_EQ(record.of(c.lower).count, c.lowerCount);
    EXPECT_DOUBLE_EQ(record.of(c.lower).time, c.lowerTime);
    EXPECT_DOUBLE_EQ(record.of(c.higher).time, c.higherTime);
    EXPECT_FALSE(record.of(c.lower).open());
    EXPECT_FALSE(record.of(c.higher).open());
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, IntervalRankTest,
    testing::Values(
        // A pause inside an unplanned interval is not counted at all.
        RankCase{"pause_inside_unplanned", VehicleStatistics::pause, 20,
                 VehicleStatistics::unplanned, 10, 50, 30, 0, 0, 40},
        // A fault still open when a pause begins counts up to the pause's begin.
        RankCase{"fault_into_pause", VehicleStatistics::fault, 0, VehicleStatistics::pause, 10, 40,
                 30, 1, 10, 30},
        // A fault the pause covers in its middle loses the pause's time.
        RankCase{"pause_inside_fault", VehicleStatistics::fault, 0, VehicleStatistics::pause, 10,
                 20, 30, 1, 20, 10},
        // Waiting that a failure interrupts loses the failure's time.
        RankCase{"fault_inside_wait", VehicleStatistics::wait, 0, VehicleStatistics::fault, 5, 15,
                 30, 1, 20, 10},
        // An order begun during a failure and ended inside it is dropped.
        RankCase{"order_inside_fault", VehicleStatistics::orderOcc, 8, VehicleStatistics::fault, 5,
                 15, 12, 0, 0, 10},
        // Unplanned time inside an order is not order time.
        RankCase{"unplanned_inside_order", VehicleStatistics::orderOcc, 0,
                 VehicleStatistics::unplanned, 10, 25, 40, 1, 25, 15}),
    ParamName<&RankCase::name>());

TEST_F(VehicleStatisticsTest, ARecordOfInitialValuesWritesAnEmptyBlockAndAFullOneReadsBack) {
    KeywordTextFile file;
    VehicleStatistics empty;
    const std::string emptyText = file.write([&](ObjFileWriter& writer) { empty.writeTo(writer); });
    EXPECT_EQ(emptyText.find("Cnt"), std::string::npos) << emptyText;
    EXPECT_EQ(emptyText.find("start"), std::string::npos) << emptyText;

    VehicleStatistics record(3);
    record.begin(VehicleStatistics::fault, 4);
    record.end(VehicleStatistics::fault, 14);
    record.begin(VehicleStatistics::orderOcc, 20);
    record.traveledDist = 12.5;
    const std::string first = file.write([&](ObjFileWriter& writer) { record.writeTo(writer); });
    VehicleStatistics read;
    {
        ObjFileReader& reader = file.read();
        ASSERT_STREQ(reader.peekKeyword(), "statistics");
        reader.consumeKeyword();
        read.readFrom(reader);
    }
    const std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    EXPECT_EQ(second, first);
    EXPECT_EQ(read.of(VehicleStatistics::fault).count, 1);
    EXPECT_DOUBLE_EQ(read.of(VehicleStatistics::orderOcc).begin, 20);
    EXPECT_DOUBLE_EQ(read.traveledDist, 12.5);
}

} // namespace
