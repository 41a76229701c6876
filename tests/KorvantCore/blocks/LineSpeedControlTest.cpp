// The speed control of a conveyor line: the method called with the line as "?" whenever its
// accelerating belt has reached its target speed or come to a standstill before it turns. The
// times are worked out by hand for units 1 m long with their booking point at the front.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;
using Times = std::vector<double>;

class LineSpeedControlTest : public TimedRunTest {
protected:
    // A 10-m line whose belt speeds up and slows down at 1 m/s², with the speed control.
    Line* addLine(const char* name, const char* control) {
        auto* made = add<Line>(name);
        PE_ActiveLine& belt = conveyorOf(made);
        EXPECT_EQ(
            Request("Length").number(10, TransientObject::kindLength).assign(belt).getErrorNumber(),
            0u);
        EXPECT_EQ(Request("AccelerationEnabled").boolean(true).assign(belt).getErrorNumber(), 0u);
        if (control)
            setControl(belt, control);
        return made;
    }
    static void setControl(PE_ActiveLine& belt, const char* method) {
        PathVar path;
        path.assignText(method);
        belt.setSpeedCtrl(&path, true);
    }
    static PE_ActiveLine& conveyorOf(NwObj* of) {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(of)->getElement());
    }
    // A source making a unit every 2 s, feeding the line, which feeds a drain.
    void feed(Line* into) {
        auto* source = add<NwSource>("Source");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(2);
        connect(source, into);
        connect(into, drain);
    }
};

struct ControlCase {
    const char* what;
    const char* source;
    bool withUnits;
    Lines expected;
    Times deleted;
};

class SpeedControlCaseTest : public LineSpeedControlTest,
                             public ::testing::WithParamInterface<ControlCase> {};

TEST_P(SpeedControlCaseTest, TheControlRunsWhenTheBeltsSpeedStopsChanging) {
    const ControlCase& c = GetParam();
    methodInFrame("SpeedControl", c.source);
    Line* line = addLine("Line", "SpeedControl");
    if (c.withUnits)
        feed(line);
    EXPECT_EQ(runWith(10, {}), c.expected);
    EXPECT_EQ(log.deleted, c.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Belts, SpeedControlCaseTest,
    ::testing::Values(
        // Up to 1 m/s at 1, where the control asks for 2 m/s, reached at 2. The first unit has
        // gone 0.5 m by 1 and 2 m by 2, and runs the other 8 m in 4 s; the units entering at 2
        // and 4 cross at 2 m/s.
        ControlCase{"faster", "print ?.CurrentSpeed\nif ?.Speed < 2 then\n\t?.Speed := 2\nend\n",
                    true, Lines{"1 @1", "2 @2"}, Times{6, 7, 9}},
        // Told to run backwards at 1 m/s, the belt brakes to its standstill at 2 and speeds up
        // the other way to -1 m/s at 3.
        ControlCase{"turning",
                    "print ?.CurrentSpeed\nif ?.CurrentSpeed > 0 then\n\t?.Backwards := "
                    "true\nend\n",
                    false, Lines{"1 @1", "0 @2", "-1 @3"}, Times{}}),
    ParamName<&ControlCase::what>());

// A control that names no method is reported with the line's path, and the belt runs on.
TEST_F(LineSpeedControlTest, AMissingControlIsReported) {
    addLine("Line", "Missing");
    runWith(5, {});
    const Lines lines = console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "The speed control 'Missing' specified in the object '.Model.Line' does "
                        "not exist.");
    EXPECT_EQ(conveyorOf(frame->findChild("Line")).currentSpeed(), 1);
}

// A line derived from a class line calls the class's control until it is given its own; a
// control given to the class later reaches it again only while it has none of its own.
TEST_F(LineSpeedControlTest, ADerivedLineSharesTheControlOfItsClass) {
    methodInFrame("ClassControl", "print \"class \", ?.name\n");
    methodInFrame("OwnControl", "print \"own \", ?.name\n");
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 4);
    ASSERT_TRUE(root->adopt(classLine, false));
    PE_ActiveLine& origin = conveyorOf(classLine);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(origin).getErrorNumber(), 0u);
    setControl(origin, "ClassControl");
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    PE_ActiveLine& belt = conveyorOf(derived);

    EXPECT_EQ(belt.speedCtrl(), origin.speedCtrl());
    Request inherited("SpeedCtrl");
    EXPECT_EQ(inherited.call(belt).getObjectIfObject(), frame->findChild("ClassControl"));
    EXPECT_EQ(inherited.access().ownership, 0);
    EXPECT_EQ(runWith(5, {}), (Lines{"class Derived @1"}));

    ASSERT_EQ(
        Request("SpeedCtrl").object(frame->findChild("OwnControl")).assign(belt).getErrorNumber(),
        0u);
    setControl(origin, "");
    EXPECT_EQ(origin.speedCtrl(), nullptr);
    EXPECT_EQ(runWith(5, {}), (Lines{"own Derived @1"}));
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { derived->writeTo(writer); });
    EXPECT_NE(text.find("\nfinalSpeedCtrl "), std::string::npos) << text;

    // Given back to the class, the control is the class's again, and so are later ones.
    belt.setSpeedCtrl(nullptr, false);
    setControl(origin, "ClassControl");
    EXPECT_EQ(belt.speedCtrl(), origin.speedCtrl());
    const std::string shared = file.write([&](ObjFileWriter& writer) { derived->writeTo(writer); });
    EXPECT_EQ(shared.find("finalSpeedCtrl"), std::string::npos) << shared;
}

// Saved and read back, the line calls the same control, and writes the same text again.
TEST_F(LineSpeedControlTest, TheControlIsSavedWithTheLine) {
    // A method of the core's class, which is written and read with its name.
    add<Method>("SpeedControl")->core().setSource("print ?.CurrentSpeed\n");
    addLine("Line", "SpeedControl");
    const std::string first = reload();
    EXPECT_NE(first.find("\nfinalSpeedCtrl \"SpeedControl\"\n"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    PE_ActiveLine& belt = conveyorOf(frame->findChild("Line"));
    EXPECT_EQ(Request("SpeedCtrl").call(belt).getObjectIfObject(),
              frame->findChild("SpeedControl"));
    EXPECT_EQ(runWith(5, {}), (Lines{"1 @1"})) << console.output;
}

} // namespace
