// Parts come each second to a place of 1 s that shares them out among two stations of 30 s; the
// third waits for the station its exit rule chose. A method deletes one of the two at 5, with
// the part on it, or the frame that holds the first: the waiting part goes to the other as it
// frees up, and so do all that follow, whichever of the two went, for each kind of station, the
// way a plain move takes and the general way.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "tests/KorvantCore/blocks/StationDeletionRun.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace waited_for_station_deletion_test {

enum class Kind { place, buffer, machine };

struct Case {
    const char* name;
    Kind kind;
    // What the method deletes: "First" or "Second", or "Cell", the frame that holds the first
    // behind its entrance and exit.
    const char* deleted;
    bool plainMoves;
};

class WaitedForStationDeletionTest : public StationDeletionRun,
                                     public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        StationDeletionRun::SetUp();
        usePlainMoves(GetParam().plainMoves);
        Place* before = placeBefore(1, 6);
        drain = add<Drain>("Drain");
        Node* first = station("First");
        if (std::string(GetParam().deleted) == "Cell") {
            putInCell(*first, *before, *drain);
            if (HasFatalFailure())
                return;
        } else {
            place(first, "First");
            connect(before, first);
            connect(first, drain);
        }
        Node* second = station("Second");
        place(second, "Second");
        connect(before, second);
        connect(second, drain);
    }
    // A station of the case's kind that holds one part for 30 s, named, not yet placed.
    Node* station(const char* name) {
        Node* made = nullptr;
        switch (GetParam().kind) {
        case Kind::place:
            made = namedBlock<Place>(name);
            break;
        case Kind::buffer:
            made = namedBlock<Buffer>(name);
            break;
        case Kind::machine: {
            made = namedBlock<Machine>(name);
            std::string error;
            EXPECT_TRUE(static_cast<ArrayCarrier*>(made->getCarrier())->setDimensions(1, 1, error))
                << error;
            break;
        }
        }
        MatCarrier* carrier = MatCarrier::carrierOf(made);
        carrier->procTime().setConstant(30);
        std::uint32_t refusal = 0;
        if (GetParam().kind != Kind::machine) {
            EXPECT_TRUE(carrier->changeCapacity(1, true, refusal)) << refusal;
        }
        return made;
    }

    Drain* drain = nullptr;
};

TEST_P(WaitedForStationDeletionTest, TheWaitingPartGoesToTheOtherStation) {
    TestMethod* deleting = methodInFrame("Deleting", std::string("wait 5\n.Model.") +
                                                         GetParam().deleted + ".deleteObject\n");
    EXPECT_EQ(runWith(300, {deleting}), Lines{});
    EXPECT_EQ(frame->findChild(GetParam().deleted), nullptr);
    EXPECT_EQ(Request("StatNumIn").call(*drain->getCarrier()).getInteger(), 5)
        << "all but the part deleted with its station";
}

INSTANTIATE_TEST_SUITE_P(Stations, WaitedForStationDeletionTest,
                         testing::Values(Case{"firstPlacePlain", Kind::place, "First", true},
                                         Case{"secondPlacePlain", Kind::place, "Second", true},
                                         Case{"firstPlace", Kind::place, "First", false},
                                         Case{"secondPlace", Kind::place, "Second", false},
                                         Case{"firstBufferPlain", Kind::buffer, "First", true},
                                         Case{"firstBuffer", Kind::buffer, "First", false},
                                         Case{"firstMachinePlain", Kind::machine, "First", true},
                                         Case{"firstMachine", Kind::machine, "First", false},
                                         Case{"cellPlacePlain", Kind::place, "Cell", true},
                                         Case{"cellPlace", Kind::place, "Cell", false},
                                         Case{"cellMachine", Kind::machine, "Cell", false}),
                         ParamName<&Case::name>());

} // namespace waited_for_station_deletion_test
