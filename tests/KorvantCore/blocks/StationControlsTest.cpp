// The controls of a station in a running model: each is called with the station as "?" and, as
// "@", the unit it is called for (the station itself for a pull control), without arguments
// unless the kind passes one.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

class StationControlsTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        source = add<NwSource>("Source");
        station = add<Place>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(3);
        source->interval().setConstant(10);
    }

    SingleCarrier& carrier() { return *static_cast<SingleCarrier*>(station->getCarrier()); }

    void setControl(MatCarrier::Control which, const char* method) {
        PathVar control;
        control.assignText(method);
        carrier().setControl(which, &control, true);
    }

    NwSource* source = nullptr;
    Place* station = nullptr;
};

TEST_F(StationControlsTest, AControlSeesTheStationAsCallerAndTheUnitItIsCalledFor) {
    struct Case {
        MatCarrier::Control control;
        const char* source;
        double processing;
        Lines expected;
    };
    const Case cases[] = {
        // Every unit entering, as it enters.
        {MatCarrier::Control::entry, "print ?.name, \" \", @.name\n", 0,
         Lines{"Station Part @0", "Station Part @10", "Station Part @20"}},
        // Every unit that is done, and the control moves it on.
        {MatCarrier::Control::exit, "print ?.name, \" \", @.name\n@.move(Drain)\n", 5,
         Lines{"Station Part @5", "Station Part @15", "Station Part @25"}},
        // A unit wants in: the station's control chooses what to pull; this one pulls none.
        {MatCarrier::Control::pull, "print ?.name, \" \", @.name\n", 0,
         Lines{"Station Station @0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        methodInFrame("Control", c.source);
        setControl(c.control, "Control");
        carrier().procTime().setConstant(c.processing);
        EXPECT_EQ(runWith(100, {}), c.expected);
        setControl(c.control, "");
        frame->deleteMovables();
        frame->findChild("Control")->destroyNow();
    }
}

// Told that a part comes to its source as it is made, an observer of the part's class moves it
// off or deletes it: the source's entrance control runs only for the parts that stay on it, the
// class's constructor control for those not deleted, and the source makes its three parts all
// the same.
TEST_F(StationControlsTest, ASourceRunsTheControlsOfAPartMadeOnlyWhileThePartIsThere) {
    struct Case {
        const char* action;
        Lines expected;
    };
    const Case cases[] = {
        {"", Lines{"Source @0", "Part Source @0", "made Part @0", "Source @10", "Part Source @10",
                   "made Part @10", "Source @20", "Part Source @20", "made Part @20"}},
        {"?.move(.Model.Spare)\n", Lines{"made Part @0", "made Part @10", "made Part @20"}},
        {"?.deleteObject\n", Lines{}},
    };
    auto* spare = add<Buffer>("Spare");
    std::uint32_t refusal = 0;
    ASSERT_TRUE(MatCarrier::carrierOf(spare)->changeCapacity(-1, true, refusal)) << refusal;
    carrier().procTime().setConstant(0);
    // The station first: a control that runs for a part gone would find no part.
    methodInFrame("Control", "print ?.name\nprint @.name, \" \", @.Location.name\n");
    PathVar control;
    control.assignText("Control");
    MatCarrier::carrierOf(source)->setControl(MatCarrier::Control::entry, &control, true);
    methodInFrame("Made", "print \"made \", ?.name\n");
    part->ensureControls().setControl(IntActList::constructorControl, ".Model.Made");
    TestMethod* watch = methodInFrame("Watch", "");
    ASSERT_EQ(runText(*part->getPath() + ".addObserver(\"Location\", \".Model.Watch\")"), Lines{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const std::string text = std::string("param attribute: string, old, new: any\n") +
                                 "if new = .Model.Source then\n" + c.action + "end\n";
        watch->core().setSource(text.c_str());
        log.created.clear();
        EXPECT_EQ(runWith(100, {}), c.expected);
        EXPECT_EQ(log.created, (std::vector<double>{0, 10, 20}));
        EXPECT_EQ(MatCarrier::carrierOf(source)->unitCount(), 0u) << "the source holds no part";
        frame->deleteMovables();
    }
}

// Told that a part comes to a place, an observer of the part's class moves it on at once: the
// place, whose exit came before its entry, holds no part.
TEST_F(StationControlsTest, APlaceWhosePartAnObserverMovesOnAsItComesHoldsNone) {
    auto* spare = add<Buffer>("Spare");
    std::uint32_t refusal = 0;
    ASSERT_TRUE(MatCarrier::carrierOf(spare)->changeCapacity(-1, true, refusal)) << refusal;
    methodInFrame("Watch", "param attribute: string, old, new: any\n"
                           "if new = .Model.Station then\n?.move(.Model.Spare)\nend\n");
    ASSERT_EQ(runText(*part->getPath() + ".addObserver(\"Location\", \".Model.Watch\")"), Lines{});
    EXPECT_EQ(runWith(100, {}), Lines{});
    EXPECT_EQ(carrier().unitCount(), 0u);
    EXPECT_EQ(MatCarrier::carrierOf(spare)->unitCount(), 3u);
}

// Moved on at once onto a line, the part travels along it as every part the line takes: the
// place's entry, left behind, neither stops it nor lets it wait there.
TEST_F(StationControlsTest, APartAnObserverMovesOnToALineAsItComesTravelsOnIt) {
    auto* conveyor = add<Line>("Conveyor");
    auto* end = add<Drain>("End");
    ASSERT_NE(connect(conveyor, end), nullptr);
    methodInFrame("Watch", "param attribute: string, old, new: any\n"
                           "if new = .Model.Station then\n?.move(.Model.Conveyor)\nend\n");
    ASSERT_EQ(runText(*part->getPath() + ".addObserver(\"Location\", \".Model.Watch\")"), Lines{});
    const std::int64_t unitsBefore = MatToken::liveCount();
    EXPECT_EQ(runWith(100, {}), Lines{});
    EXPECT_EQ(carrier().unitCount(), 0u);
    EXPECT_EQ(MatCarrier::carrierOf(conveyor)->unitCount(), 0u) << "every part reached the end";
    EXPECT_EQ(MatToken::liveCount(), unitsBefore) << "and the drain behind it deleted it";
}

TEST_F(StationControlsTest, AnEntranceControlAfterTheActionsWarnsWhenCompiledThatItSetsATime) {
    const std::string warning = "The entrance control seems to change the processing time or "
                                "the setup time. If this is to affect the active MU, you must "
                                "activate the check box 'Before actions'.";
    struct Case {
        const char* source;
        bool beforeActions;
        Lines expected;
    };
    const Case cases[] = {
        // The first time set gives the one warning.
        {"@.ProcTime := 5\n@.SetupTime := 2\n", false, Lines{warning}},
        {"@.bearbeitungszeit += 5\n", false, Lines{warning}},
        {"ProcTime := 5\n", false, Lines{warning}},
        {"print @.ProcTime\n", false, Lines{}},
        {"@.Speed := 5\n", false, Lines{}},
        // Before the actions the unit that entered still takes the new time.
        {"@.ProcTime := 5\n", true, Lines{}},
    };
    // The boxes' lines once each.
    setConsoleFilter(consoleMessage);
    TestMethod* control = methodInFrame("Control", "");
    setControl(MatCarrier::Control::entry, "Control");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::beforeActionsTrigger,
                                             c.beforeActions, true));
        // A new source is compiled at once.
        const std::size_t before = console.lines().size();
        control->core().setSource(c.source);
        EXPECT_TRUE(control->core().isCompiled());
        const Lines written = console.lines();
        EXPECT_EQ(Lines(written.begin() + static_cast<std::ptrdiff_t>(before), written.end()),
                  c.expected);
    }
}

TEST_F(StationControlsTest, AnAssemblyStationAloneWarnsThatItsEntranceControlSetsItsList) {
    setConsoleFilter(consoleMessage);
    auto* assembly = add<NwAssembler>("Assembly");
    TestMethod* control = methodInFrame("Control", "");
    PathVar path;
    path.assignText("Control");
    MatCarrier::carrierOf(assembly)->setControl(MatCarrier::Control::entry, &path, true);
    setControl(MatCarrier::Control::entry, "Control");
    const std::size_t before = console.lines().size();
    control->core().setSource("@.MontageListe := 1\n");
    const Lines written = console.lines();
    EXPECT_EQ(Lines(written.begin() + static_cast<std::ptrdiff_t>(before), written.end()),
              (Lines{"The entrance control seems to change", "the assembly table.",
                     "If this is to affect the active MU, you must",
                     "activate the check box 'Before actions'."}))
        << "once, for the assembly station";
}

// Without windows (a batch run) no block's dialog opens, and a method is told so by false; asked
// to, the block's open control runs instead and its running answers true.
TEST_F(StationControlsTest,
       OpenDialogFromAMethodAnswersFalseWithoutWindowsUnlessTheOpenControlRuns) {
    add<Machine>("Machine");
    add<Buffer>("Buffer");
    methodInFrame("Opened", "print \"opened \", ?.name\n");
    ASSERT_TRUE(NwObjRequest("OpenCtrl").text("Opened").assign(*station));
    TestMethod* opener = methodInFrame("Opener", R"(print Source.openDialog
print Station.openDialog
print Machine.openDialog
print Buffer.openDialog(true)
print Drain.öffneDialog(false)
print Station.openDialog(false)
print Station.openDialog(true)
)");
    const Lines expected{"false @0", "false @0", "false @0",          "false @0",
                         "false @0", "false @0", "opened Station @0", "true @0"};
    EXPECT_EQ(runWith(0, {opener}), expected);
}

} // namespace
