// A part leaves a station of each kind for a place; an observer of that place hears the part come
// and deletes the station the part has just left, or the frame around it. The run goes on to its
// end, the part goes on from the place to the drain, and the station is gone; so the way a plain
// move takes and the general way.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/blocks/StationDeletionRun.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace left_station_deletion_test {

enum class Kind { place, buffer, sorter, ioBuffer, turntable, robot, dismantle, machine, line };

struct Case {
    const char* name;
    Kind kind;
    // The station in a frame "Cell", behind its entrance and exit, which the observer deletes.
    bool inFrame;
    bool plainMoves;
};

class LeftStationDeletionTest : public StationDeletionRun,
                                public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        StationDeletionRun::SetUp();
        usePlainMoves(GetParam().plainMoves);
        Place* before = placeBefore(1, 8);
        Node* left = station();
        auto* after = add<Place>("After");
        MatCarrier::carrierOf(after)->procTime().setConstant(1);
        drain = add<Drain>("Drain");
        connect(after, drain);
        if (GetParam().inFrame) {
            putInCell(*left, *before, *after);
            if (HasFatalFailure())
                return;
        } else {
            place(left, "Left");
            connect(before, left);
            connect(left, after);
        }
        deleted = GetParam().inFrame ? "Cell" : "Left";
        // The first part to come.
        methodInFrame("Deleting", "param attribute: string, old, new: any\n"
                                  "if new > old then\n.Model." +
                                      deleted + ".deleteObject\nend\n");
        ASSERT_EQ(runText(".Model.After.addObserver(\"NumMU\", \".Model.Deleting\")"), Lines{});
    }
    // The station of the case's kind, named, not yet placed.
    Node* station() {
        switch (GetParam().kind) {
        case Kind::place:
            return namedBlock<Place>("Left");
        case Kind::buffer:
            return namedBlock<Buffer>("Left");
        case Kind::sorter:
            return namedBlock<Sorter>("Left");
        case Kind::ioBuffer:
            return namedBlock<NwIOBuffer>("Left");
        case Kind::turntable:
            return namedBlock<NwTurnTable>("Left");
        case Kind::robot:
            return namedBlock<NwRoboter>("Left");
        case Kind::dismantle:
            return namedBlock<NwDismantle>("Left");
        case Kind::machine:
            return namedBlock<Machine>("Left");
        case Kind::line:
            return namedBlock<Line>("Left");
        }
        return nullptr;
    }

    Drain* drain = nullptr;
    std::string deleted;
};

TEST_P(LeftStationDeletionTest, TheStationGoesOnceThePartHasLeftIt) {
    EXPECT_EQ(runWith(300, {}), Lines{}) << "the observer ran without an error";
    EXPECT_FALSE(EventCtl::active()) << "the run came to its end";
    EXPECT_EQ(frame->findChild(deleted.c_str()), nullptr);
    EXPECT_EQ(Request("StatNumIn").call(*drain->getCarrier()).getInteger(), 1)
        << "the part that came";
}

INSTANTIATE_TEST_SUITE_P(Stations, LeftStationDeletionTest,
                         testing::Values(Case{"placePlain", Kind::place, false, true},
                                         Case{"place", Kind::place, false, false},
                                         Case{"placeInFramePlain", Kind::place, true, true},
                                         Case{"placeInFrame", Kind::place, true, false},
                                         Case{"bufferPlain", Kind::buffer, false, true},
                                         Case{"buffer", Kind::buffer, false, false},
                                         Case{"sorter", Kind::sorter, false, false},
                                         Case{"sorterInFrame", Kind::sorter, true, false},
                                         Case{"ioBuffer", Kind::ioBuffer, false, false},
                                         Case{"turntable", Kind::turntable, false, false},
                                         Case{"robot", Kind::robot, false, false},
                                         Case{"dismantle", Kind::dismantle, false, false},
                                         Case{"machinePlain", Kind::machine, false, true},
                                         Case{"machine", Kind::machine, false, false},
                                         Case{"machineInFrame", Kind::machine, true, false},
                                         Case{"linePlain", Kind::line, false, true},
                                         Case{"line", Kind::line, false, false},
                                         Case{"lineInFrame", Kind::line, true, false}),
                         ParamName<&Case::name>());

} // namespace left_station_deletion_test
