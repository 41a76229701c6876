// A unit 1 m long with its booking point in its middle stands at the end of a 5-m line while
// the line's exit is locked, and goes on once it is unlocked: it comes onto the next element
// with its booking point still on the line, and must start moving there by itself.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <vector>

namespace standing_entry_model_test {

using Times = std::vector<double>;

class StandingEntryTest;

struct StandingEntryCase {
    const char* name;
    NwObj* (StandingEntryTest::*addSuccessor)(const char*);
    // When the unit, let through at once, leaves the successor for the drain.
    double freeDeletion;
};

class StandingEntryTest : public ModelTest, public testing::WithParamInterface<StandingEntryCase> {
public:
    template <class Block> NwObj* addBlock(const char* name) { return add<Block>(name); }

protected:
    // Source (a unit at 0 and none before 100) -> Feed (5 m) -> successor -> Drain.
    void build() {
        for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
            ASSERT_EQ(Request(name).number(0.5).assign(*part).getKind(), TransientObject::kindVoid);
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(100);
        feed = add<Line>("Feed");
        ASSERT_EQ(Request("Length")
                      .number(5, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(feed)->getElement())
                      .getErrorNumber(),
                  0u);
        NwObj* successor = (this->*GetParam().addSuccessor)("Next");
        connect(source, feed);
        connect(feed, successor);
        connect(successor, add<Drain>("Drain"));
    }
    void lockExit(bool locked) {
        ASSERT_TRUE(NwObjRequest("ExitLocked").boolean(locked).assign(*feed));
    }
    // The absolute times at which the drain deletes units while the model runs on to the end.
    Times deletionsUntil(double end) {
        Times deletions;
        ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild("Drain"))->getElement();
        auto deleted = [&] {
            return static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger());
        };
        const std::size_t before = deleted();
        runOn(end, [&] {
            while (deleted() > before + deletions.size())
                deletions.push_back(controller->absoluteTime());
        });
        return deletions;
    }

    Line* feed = nullptr;
};

TEST_P(StandingEntryTest, TheUnitLetThroughAtOncePassesTheSuccessor) {
    build();
    reset();
    EXPECT_EQ(deletionsUntil(60), (Times{GetParam().freeDeletion}));
}

// The unit reaches the feed's end at 5 and stands there until the exit is unlocked at 9; it
// then passes the successor as it would have from 5, 4 s later.
TEST_P(StandingEntryTest, TheUnitLetOnAfterStandingMovesOn) {
    build();
    reset();
    lockExit(true);
    EXPECT_TRUE(deletionsUntil(9).empty());
    lockExit(false);
    EXPECT_EQ(deletionsUntil(60), (Times{GetParam().freeDeletion + 4}));
}

// From the feed's end at 5: the 2-m line at 1 m/s; the corner's 2-m entry part, its changing
// time of 3 s and its 2-m exit part; the turntable's 2 s.
INSTANTIATE_TEST_SUITE_P(
    Successors, StandingEntryTest,
    testing::Values(StandingEntryCase{"Line", &StandingEntryTest::addBlock<Line>, 7},
                    StandingEntryCase{"Corner", &StandingEntryTest::addBlock<NwCorner>, 12},
                    StandingEntryCase{"TurnTable", &StandingEntryTest::addBlock<NwTurnTable>, 7}),
    ParamName<&StandingEntryCase::name>());

} // namespace standing_entry_model_test
