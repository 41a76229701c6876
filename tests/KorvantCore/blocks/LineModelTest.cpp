// Conveyor lines in running models: units 1 m long with their booking point at the front
// travel along a line at its belt's speed, queue at a blocked exit, keep an MU distance and
// follow the belt's acceleration; the times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

class LineModelTest : public ModelTest {
protected:
    // Source -> Line -> (Place ->) Drain, the source making a unit every `interval` seconds.
    void build(double interval, double length, bool withPlace) {
        source = add<NwSource>("Source");
        line = add<Line>("Line");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        connect(source, line);
        if (withPlace) {
            place = add<Place>("Place");
            static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(5);
            connect(line, place);
            connect(place, drain);
        } else {
            connect(line, drain);
        }
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(conveyor())
                      .getErrorNumber(),
                  0u);
    }

    PE_ActiveLine& conveyor() const {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(line)->getElement());
    }
    double now() const { return controller->now(); }
    // The unit of that number on the line; null when it is not there.
    MatToken* unitOnLine(std::int32_t number) const {
        for (int i = 0; i < conveyor().unitCount(); ++i)
            if (conveyor().unitAt(i)->number() == number)
                return conveyor().unitAt(i);
        return nullptr;
    }
    static double front(const MatToken& unit) { return unit.firstSegment()->pos; }

    NwSource* source = nullptr;
    Line* line = nullptr;
    Place* place = nullptr;
};

TEST_F(LineModelTest, UnitsCrossTheLineAtItsSpeed) {
    build(2, 10, false);
    // The first unit comes on with a zero-length segment at 0; the entrance stays shut until
    // its whole length is on the line.
    double entranceOpenAt = -1;
    bool zeroLengthAtEntry = false;
    run(15, [&] {
        MatToken* first = unitOnLine(1);
        if (!first || entranceOpenAt != -1)
            return;
        if (now() == 0)
            zeroLengthAtEntry = first->firstSegment()->pos == 0 &&
                                first->firstSegment()->stretch() == 0 &&
                                first->hasFlag(MatToken::backBeyondLine) &&
                                !conveyor().hasFreePlace(controller, false);
        else if (conveyor().hasFreePlace(controller, false))
            entranceOpenAt = now();
    });
    EXPECT_TRUE(zeroLengthAtEntry);
    EXPECT_EQ(entranceOpenAt, 1);
    EXPECT_EQ(log.deleted, (Times{10, 12, 14}));
}

TEST_F(LineModelTest, UnitsQueueAtABlockedExitAndCloseUp) {
    build(2, 10, true);
    EntryLog intoLine(*line);
    EntryLog intoPlace(*place);
    Times secondStands;
    double thirdClosedUpAt = -1;
    double thirdFrontThen = -1;
    run(42, [&] {
        intoLine.look();
        intoPlace.look();
        if (MatToken* second = unitOnLine(2); second && second->currentSpeed() == 0)
            secondStands.push_back(now());
        if (MatToken* third = unitOnLine(3);
            third && thirdClosedUpAt == -1 && third->hasFlag(MatToken::bmpd)) {
            thirdClosedUpAt = now();
            thirdFrontThen = front(*third);
        }
    });
    EXPECT_EQ(intoPlace.times(), (Times{10, 15, 20, 25, 30, 35, 40}));
    ASSERT_FALSE(secondStands.empty());
    EXPECT_EQ(secondStands.front(), 12);
    EXPECT_EQ(secondStands.back(), 15);
    EXPECT_EQ(thirdClosedUpAt, 13);
    EXPECT_DOUBLE_EQ(thirdFrontThen, 9);
    EXPECT_EQ(intoLine.times(),
              (Times{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 31, 36, 41}));
    EXPECT_EQ(log.deleted, (Times{15, 20, 25, 30, 35, 40}));
}

} // namespace

namespace {

// The belt stops when its last unit is the MU distance away from the entrance and runs again
// when the next unit enters: each 5-s cycle moves the belt 2 m.
TEST_F(LineModelTest, BeltKeepsTheMUDistanceBehindItsLastUnit) {
    build(5, 9, false);
    ASSERT_EQ(Request("MUDistance")
                  .number(1, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              0u);
    Times stops;
    Times starts;
    double speed = -1;
    const std::vector<std::string> trace = run(32, [&] {
        const double now = conveyor().currentSpeed();
        // The belt runs from the start of the run on.
        if (this->now() > 0 && now != speed)
            (now == 0 ? stops : starts).push_back(this->now());
        speed = now;
    });
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(stops[0], 2);
    EXPECT_EQ(stops[1], 7);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0], 5);
    // The stops are the belt's own MU distance events.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "  Accumulation   2.0000 .Model.Line"),
              trace.end());
    EXPECT_EQ(log.deleted, (Times{21, 26, 31}));
}

// From standstill at 1 m/s²: 0.5 m in the first second, then 9.5 m at 1 m/s; the second unit
// enters the running belt at its speed.
TEST_F(LineModelTest, UnitsFollowTheBeltsAcceleration) {
    build(2, 10, false);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    run(13);
    EXPECT_EQ(log.deleted, (Times{10.5, 12}));
}

} // namespace
