// The entrance control of a conveyor line for a unit put onto it at a position by a method: the
// control at the front runs once the unit lies there, the one at the rear as well when the unit
// was put on whole; a unit put across the entrance passes it with its rear only later, when it
// has come onto the line whole. Units are 1 m long with their booking point at the front.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Lines = TimedRunTest::Lines;

struct EntranceControlCase {
    const char* what;
    double position;
    bool atFront;
    bool atRear;
    Lines expected;
};

class LineEntranceControlTest : public TimedRunTest,
                                public ::testing::WithParamInterface<EntranceControlCase> {
protected:
    // Source (one unit at 0) -> Stock (3 s, no successor), whose exit control inserts the
    // finished unit onto Line (10 m, without successor) at the position; a 2-m Feeder line lies
    // before Line. Line's entrance control prints the line's and the unit's names and the
    // unit's front.
    void SetUp() override {
        TimedRunTest::SetUp();
        auto* source = add<NwSource>("Source");
        auto* stock = add<Place>("Stock");
        line = add<Line>("Line");
        source->path().assignObject(part);
        source->setNumber(1);
        connect(source, stock);
        connect(add<Line>("Feeder"), line);
        ASSERT_EQ(Request("Length")
                      .number(10, TransientObject::kindLength)
                      .assign(*station().getElement())
                      .getErrorNumber(),
                  0u);
        auto& held = static_cast<SingleCarrier&>(*stock->getCarrier());
        held.procTime().setConstant(3);
        methodInFrame("PutOnLine", "@.insert(Line, " + std::to_string(GetParam().position) + ")\n");
        setControl(held, MatCarrier::Control::exit, "PutOnLine");
        methodInFrame("Entered", "print ?.name, \" \", @.name, \" at \", @.FrontPos\n");
        setControl(station(), MatCarrier::Control::entry, "Entered");
    }

    MatCarrier& station() const { return *MatCarrier::carrierOf(line); }
    static void setControl(MatCarrier& of, MatCarrier::Control which, const char* method) {
        PathVar control;
        control.assignText(method);
        of.setControl(which, &control, true);
    }

    Line* line = nullptr;
};

TEST_P(LineEntranceControlTest, TheControlRunsForTheEndsThatPassTheEntrance) {
    const EntranceControlCase& c = GetParam();
    ASSERT_TRUE(
        station().setFlagSetting(MatCarrier::FlagSetting::entryBeginTrigger, c.atFront, true));
    ASSERT_TRUE(station().setFlagSetting(MatCarrier::FlagSetting::entryEndTrigger, c.atRear, true));
    EXPECT_EQ(runWith(6, {}), c.expected);
    ASSERT_EQ(station().getElement()->unitCount(), 1) << "the unit lies on the line";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LineEntranceControlTest,
    ::testing::Values(
        EntranceControlCase{"wholeAtFront", 4, true, false, Lines{"Line Part at 4 @3"}},
        EntranceControlCase{"wholeAtRear", 4, false, true, Lines{"Line Part at 4 @3"}},
        EntranceControlCase{"wholeAtBoth", 4, true, true,
                            Lines{"Line Part at 4 @3", "Line Part at 4 @3"}},
        EntranceControlCase{"wholeAtNeither", 4, false, false, Lines{}},
        // Its rear half on the feeder line comes onto the line at 3.5, with its front at 1.
        EntranceControlCase{"acrossAtFront", 0.5, true, false, Lines{"Line Part at 0.5 @3"}},
        EntranceControlCase{"acrossAtRear", 0.5, false, true, Lines{"Line Part at 1 @3.5"}}),
    ParamName<&EntranceControlCase::what>());

} // namespace
