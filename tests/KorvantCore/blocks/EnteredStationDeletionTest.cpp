// A part leaves a place for a station inside a frame, through the frame's entrance; an observer
// of the place hears the part go and deletes the station the part is entering, or the frame
// around it. The part goes with the station, the run goes on to its end, and every unit left is
// one that a station holds; so the way a plain move takes and the general way.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/StationDeletionRun.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace entered_station_deletion_test {

enum class Kind { place, buffer, machine, line };

struct Case {
    const char* name;
    Kind kind;
    // What the observer deletes: the station or the frame.
    const char* deleted;
    bool plainMoves;
};

class EnteredStationDeletionTest : public StationDeletionRun,
                                   public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        StationDeletionRun::SetUp();
        usePlainMoves(GetParam().plainMoves);
        Place* before = placeBefore(10, 3);
        Node* target = nullptr;
        switch (GetParam().kind) {
        case Kind::place:
            target = namedBlock<Place>("Target");
            break;
        case Kind::buffer:
            target = namedBlock<Buffer>("Target");
            break;
        case Kind::machine:
            target = namedBlock<Machine>("Target");
            break;
        case Kind::line:
            target = namedBlock<Line>("Target");
            break;
        }
        putInCell(*target, *before, *add<Drain>("Drain"));
        if (HasFatalFailure())
            return;
        // The first part to leave the place.
        methodInFrame("Deleting", std::string("param attribute: string, old, new: any\n"
                                              "if new = 0 and old > 0 then\n") +
                                      GetParam().deleted + ".deleteObject\nend\n");
        ASSERT_EQ(runText(".Model.Before.addObserver(\"NumMU\", \".Model.Deleting\")"), Lines{});
        unitsBefore = MatToken::liveCount();
    }
    std::int64_t unitsBefore = 0;
};

TEST_P(EnteredStationDeletionTest, ThePartGoesWithTheStationAndTheRunGoesOn) {
    EXPECT_EQ(runWith(100, {}), Lines{}) << "the observer ran without an error";
    EXPECT_FALSE(EventCtl::active()) << "the run came to its end";
    EXPECT_EQ(MatToken::liveCount() - unitsBefore, unitsHeld());
    EXPECT_EQ(std::count(log.deleted.begin(), log.deleted.end(), 1.0), 1)
        << "the part that left the place at 1 s";
    auto* cell = static_cast<Network*>(frame->findChild("Cell"));
    EXPECT_TRUE(!cell || !cell->findChild("Target"));
}

INSTANTIATE_TEST_SUITE_P(
    Stations, EnteredStationDeletionTest,
    testing::Values(Case{"placeStationPlain", Kind::place, "?.succ", true},
                    Case{"placeFramePlain", Kind::place, ".Model.Cell", true},
                    Case{"placeStation", Kind::place, "?.succ", false},
                    Case{"placeFrame", Kind::place, ".Model.Cell", false},
                    Case{"bufferStationPlain", Kind::buffer, "?.succ", true},
                    Case{"bufferFramePlain", Kind::buffer, ".Model.Cell", true},
                    Case{"bufferStation", Kind::buffer, "?.succ", false},
                    Case{"bufferFrame", Kind::buffer, ".Model.Cell", false},
                    Case{"machineStationPlain", Kind::machine, "?.succ", true},
                    Case{"machineFramePlain", Kind::machine, ".Model.Cell", true},
                    Case{"machineStation", Kind::machine, "?.succ", false},
                    Case{"machineFrame", Kind::machine, ".Model.Cell", false},
                    Case{"lineStationPlain", Kind::line, "?.succ", true},
                    Case{"lineFramePlain", Kind::line, ".Model.Cell", true},
                    Case{"lineStation", Kind::line, "?.succ", false},
                    Case{"lineFrame", Kind::line, ".Model.Cell", false}),
    ParamName<&Case::name>());

} // namespace entered_station_deletion_test
