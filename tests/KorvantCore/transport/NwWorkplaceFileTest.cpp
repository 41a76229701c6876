// Times of blocks in an instance of a frame class, inherited from the class or set on the
// instance, saved and read back: saving again writes the same text, methods read the same
// times as before, and the blocks draw them. Every frame holds a station with a workplace.
// A workplace's height in space from an older file is read as the level it holds.

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// When the time is set: on the class before the instance is made, on the instance, or on the
// class after the instance was made.
enum class SetOn { classBefore, instance, classAfter };

// The times that the instance's block draws next.
using Draws = std::vector<double> (*)(Network& cell);

std::vector<double> workplaceDraws(Network& cell) {
    auto* workplace = static_cast<NwWorkplace*>(cell.findChild("Workplace"));
    return {workplace->drawLoadTime(nullptr), workplace->drawUnloadTime(nullptr)};
}

std::vector<double> stationDraws(Network& cell) {
    MatCarrier* carrier = MatCarrier::carrierOf(cell.findChild("Station"));
    DrawContext context;
    return {carrier->procTime().draw(carrier->randomStream(), context, nullptr)};
}

struct TimeCase {
    std::string name;
    const char* block;
    std::vector<std::string> times;
    Draws draws;
    SetOn setOn;
};

class InheritedTimeFileTest : public ModelTest, public testing::WithParamInterface<TimeCase> {
protected:
    void build() {
        auto* cellClass = namedBlock<Network>("CellClass");
        ASSERT_TRUE(root->adopt(cellClass, false));
        ASSERT_TRUE(cellClass->insertChild(namedBlock<Place>("Station"), false));
        auto* workplace = namedBlock<NwWorkplace>("Workplace");
        ASSERT_TRUE(cellClass->insertChild(workplace, false));
        PathVar station;
        station.assignText("Station");
        ASSERT_EQ(workplace->assignToStation(station), 0u);
        if (GetParam().setOn == SetOn::classBefore)
            setTimes(".CellClass");
        place(NwObj::cloneAndRepair(cellClass, NwObj::modeDerive), "Cell");
        if (GetParam().setOn == SetOn::instance)
            setTimes(".Model.Cell");
        if (GetParam().setOn == SetOn::classAfter)
            setTimes(".CellClass");
    }
    void setTimes(const std::string& frame) {
        std::string text;
        for (std::size_t i = 0; i < GetParam().times.size(); ++i)
            text += frame + "." + GetParam().block + "." + GetParam().times[i] +
                    " := " + std::to_string(i + 2) + "\n";
        ASSERT_EQ(runText(text), std::vector<std::string>{});
    }
    // The times as the instance's block answers them.
    std::vector<std::string> times() {
        std::string text;
        for (const std::string& time : GetParam().times)
            text += "print .Model.Cell." + std::string(GetParam().block) + "." + time + "\n";
        return runText(text);
    }
    std::vector<double> draws() {
        return GetParam().draws(*static_cast<Network*>(frame->findChild("Cell")));
    }
};

TEST_P(InheritedTimeFileTest, IsWrittenAgainAsItWasRead) {
    ASSERT_NO_FATAL_FAILURE(build());
    const std::vector<std::string> before = times();
    ASSERT_EQ(before.size(), GetParam().times.size());
    const std::vector<double> drawn = draws();
    console.output.clear();

    const std::string written = reload();
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(times(), before);
    EXPECT_EQ(draws(), drawn);
    EXPECT_EQ(reload(), written);
    EXPECT_EQ(times(), before);
    EXPECT_EQ(draws(), drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Times, InheritedTimeFileTest,
    testing::Values(
        TimeCase{"WorkplaceTimesSetOnTheClass",
                 "Workplace",
                 {"LoadingTime", "UnloadingTime"},
                 workplaceDraws,
                 SetOn::classBefore},
        TimeCase{"WorkplaceTimesSetOnTheInstance",
                 "Workplace",
                 {"LoadingTime", "UnloadingTime"},
                 workplaceDraws,
                 SetOn::instance},
        TimeCase{"WorkplaceTimesSetOnTheClassLater",
                 "Workplace",
                 {"LoadingTime", "UnloadingTime"},
                 workplaceDraws,
                 SetOn::classAfter},
        TimeCase{
            "StationTimeSetOnTheClass", "Station", {"ProcTime"}, stationDraws, SetOn::classBefore},
        TimeCase{
            "StationTimeSetOnTheInstance", "Station", {"ProcTime"}, stationDraws, SetOn::instance},
        TimeCase{"StationTimeSetOnTheClassLater",
                 "Station",
                 {"ProcTime"},
                 stationDraws,
                 SetOn::classAfter}),
    ParamName<&TimeCase::name>());

// Older files give the workplace's place in space with its height in metres; the height level
// is the height times 100, and one no level holds, as the -1e308 of an unset coordinate, is none.
struct HeightCase {
    const char* what;
    const char* height;
    std::int32_t level;
};

class WorkplaceHeightFileTest : public ModelTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(WorkplaceHeightFileTest, AnOlderHeightBecomesTheLevelItHolds) {
    auto* workplace = add<NwWorkplace>("Workplace");
    workplace->setWorldPosition({1.5f, 2.5f, 7});
    reload([this](std::string& text) {
        const std::size_t at = text.find("\nWorldCoord ");
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t end = text.find('\n', at + 1);
        text.replace(at, end - at,
                     std::string("\nWorldCoord3d (1.5,2.5,") + GetParam().height + ")");
    });
    auto* read = dynamic_cast<NwWorkplace*>(frame->findChild("Workplace"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->worldPosition(), (FCoordinate3D{1.5f, 2.5f, GetParam().level}));
}

INSTANTIATE_TEST_SUITE_P(
    Heights, WorkplaceHeightFileTest,
    testing::Values(HeightCase{"metres", "3", 300}, HeightCase{"rounded", "2.996", 300},
                    HeightCase{"unset", "-1e308", WalkGeometry::noLevel},
                    HeightCase{"beyondEveryLevel", "1e38", WalkGeometry::noLevel}),
    ParamName<&HeightCase::what>());

} // namespace
