// The backward entrance and exit controls of conveyor lines: Before -> Line -> Drain, both lines
// 10 m long. A part 1 m long lies on Line; the controls print who called them and with what.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/methods/Method.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Lines = TimedRunTest::Lines;

class LineBackwardControlTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        before = add<Line>("Before");
        line = add<Line>("Line");
        connect(before, line);
        connect(line, add<Drain>("Drain"));
        for (Line* each : {before, line})
            LineModelTest::setLength(each, 10);
    }
    void addControls() {
        methodInFrame("BackEntry", "print \"entry \", ?.name, \" \", @.name\n");
        methodInFrame("BackExit", "param from: object\nprint \"exit \", ?.name, \" \", @.name, "
                                  "\" \", from\n");
    }
    static PE_ActiveLine& belt(Line* of) { return LineModelTest::conveyorOf(of); }
    static void setMember(Line* of, const char* member, NwObj* value) {
        ASSERT_EQ(Request(member).object(value).assign(belt(of)).getErrorNumber(), 0u);
    }
    static void setMember(Line* of, const char* member, bool value) {
        ASSERT_EQ(Request(member).boolean(value).assign(belt(of)).getErrorNumber(), 0u);
    }
    // A part whose front lies at 5 m on the line, travelling backwards unless told otherwise.
    MatToken* partOn(Line* onto, bool backwards = true) {
        resetAll();
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        unit->setName("Part", 4);
        const char* error = nullptr;
        EXPECT_TRUE(unit->moveByMethod(MatToken::transferByInsert, onto, 5, controller, error))
            << (error ? error : "");
        unit->setDirection(*controller, backwards);
        console.output.clear();
        return unit;
    }

    Line* before = nullptr;
    Line* line = nullptr;
};

enum class Call { entrance, entranceRear, exit, exitRear };

struct EndCase {
    const char* what;
    Call call;
    // The end set for the call's control, and whether the part travels backwards.
    const char* end;
    bool backwards;
    Lines printed;
};

class BackwardControlEndsTest : public LineBackwardControlTest,
                                public ::testing::WithParamInterface<EndCase> {};

// A part travelling backwards leads with its rear: the calls for its leading end run the
// controls set for the rear, those for its trailing end the ones set for the front. Each end is
// switched on alone; a part travelling forwards runs none of them.
TEST_P(BackwardControlEndsTest, TheControlsRunAtTheEndOfThePartTheyAreSetFor) {
    const EndCase& c = GetParam();
    addControls();
    setMember(line, "BwEntranceCtrl", frame->findChild("BackEntry"));
    setMember(line, "BwExitCtrl", frame->findChild("BackExit"));
    for (const char* member :
         {"BwEntranceCtrlFront", "BwEntranceCtrlRear", "BwExitCtrlFront", "BwExitCtrlRear"})
        setMember(line, member, false);
    setMember(line, c.end, true);
    MatToken* unit = partOn(line, c.backwards);
    PE_ActiveLine& element = belt(line);
    const bool queued = [&] {
        switch (c.call) {
        case Call::entrance:
            return element.callEntranceControl(*unit);
        case Call::entranceRear:
            return element.callEntranceControlRear(*unit);
        case Call::exit:
            return element.callExitControl(*unit, before, c.backwards);
        case Call::exitRear:
            return element.callExitControlRear(*unit, c.backwards);
        }
        return false;
    }();
    EXPECT_EQ(queued, !c.printed.empty());
    EXPECT_EQ(pumpAll(), c.printed) << console.output;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BackwardControlEndsTest,
    ::testing::Values(
        EndCase{"entrance_rear_leads", Call::entrance, "BwEntranceCtrlRear", true,
                Lines{"entry Line Part @0"}},
        EndCase{"entrance_front_not_leading", Call::entrance, "BwEntranceCtrlFront", true, {}},
        EndCase{"entrance_front_trails", Call::entranceRear, "BwEntranceCtrlFront", true,
                Lines{"entry Line Part @0"}},
        EndCase{"exit_rear_leads", Call::exit, "BwExitCtrlRear", true,
                Lines{"exit Line Part *.Model.Before @0"}},
        EndCase{"exit_front_trails", Call::exitRear, "BwExitCtrlFront", true,
                Lines{"exit Line Part  @0"}},
        EndCase{"exit_rear_not_trailing", Call::exitRear, "BwExitCtrlRear", true, {}},
        EndCase{"forward_part", Call::entrance, "BwEntranceCtrlRear", false, {}}),
    ParamName<&EndCase::what>());

// A control naming no method is reported with its kind and queues nothing.
TEST_F(LineBackwardControlTest, AMissingControlIsReportedWithItsKind) {
    ASSERT_EQ(Request("BwEntranceCtrl").text("Missing").assign(belt(line)).getErrorNumber(), 0u);
    MatToken* unit = partOn(line);
    {
        ErrorBoxesApart apart;
        EXPECT_FALSE(belt(line).callEntranceControl(*unit));
    }
    const Lines lines = console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "The backward entrance control 'Missing' specified in the object "
                        "'.Model.Line' does not exist.");
}

// Saved with the line and read back, the controls and their ends are the same, and the text
// written again is the first.
TEST_F(LineBackwardControlTest, TheControlsAreSavedWithTheLine) {
    add<Method>("BackEntry")->core().setSource("print @.name\n");
    setMember(before, "BwEntranceCtrl", frame->findChild("BackEntry"));
    setMember(before, "BwEntranceCtrlFront", true);
    const std::string first = reload();
    EXPECT_NE(first.find("\nbwEntryCtrl "), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    auto* reread = static_cast<Line*>(frame->findChild("Before"));
    Request control("BwEntranceCtrl");
    EXPECT_EQ(control.call(belt(reread)).getObjectIfObject(), frame->findChild("BackEntry"));
    EXPECT_EQ(control.access().ownership, 1);
    Request front("BwEntranceCtrlFront");
    EXPECT_TRUE(front.call(belt(reread)).getBoolean());
}

// A line derived from a class line follows the class's backward controls and ends until it
// sets its own; what it owns stays when the class changes.
TEST_F(LineBackwardControlTest, ADerivedLineFollowsTheBackwardSettingsOfItsClass) {
    addControls();
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    PE_ActiveLine& origin = belt(classLine);
    PE_ActiveLine& follower = belt(derived);

    setMember(classLine, "BwEntranceCtrl", frame->findChild("BackEntry"));
    setMember(classLine, "BwExitCtrlFront", true);
    setMember(classLine, "BwEntranceCtrlRear", false);
    EXPECT_EQ(follower.backwardControl(PE_Line::BackwardControl::entrance),
              origin.backwardControl(PE_Line::BackwardControl::entrance));
    Request shared("BwEntranceCtrl");
    EXPECT_EQ(shared.call(follower).getObjectIfObject(), frame->findChild("BackEntry"));
    EXPECT_EQ(shared.access().ownership, 0);
    EXPECT_TRUE(follower.hasLineFlag(PE_Line::bwExitBegin));
    EXPECT_FALSE(follower.hasLineFlag(PE_Line::bwEntryEnd));

    setMember(derived, "BwExitCtrlFront", true);
    setMember(derived, "BwEntranceCtrl", frame->findChild("BackExit"));
    setMember(classLine, "BwExitCtrlFront", false);
    setMember(classLine, "BwEntranceCtrl", frame->findChild("BackEntry"));
    EXPECT_TRUE(follower.hasLineFlag(PE_Line::bwExitBegin)) << "its own end";
    Request own("BwEntranceCtrl");
    EXPECT_EQ(own.call(follower).getObjectIfObject(), frame->findChild("BackExit"));
    EXPECT_EQ(own.access().ownership, 1);

    // Given back to the class, the control is the class's again.
    follower.setBackwardControl(PE_Line::BackwardControl::entrance, nullptr, false);
    EXPECT_EQ(follower.backwardControl(PE_Line::BackwardControl::entrance),
              origin.backwardControl(PE_Line::BackwardControl::entrance));
}

} // namespace
