// The cycle as a model object: which sections it accepts, its members, its keyword block and
// what derived cycles take from their origin.
#include "KorvantBase/TickSource.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/CycleFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Drives a cycle over a line of three stations, First, Middle and Last, and compares two sides
// after a change: the state the cycle reports and the link a station's carrier holds back to it.
// Sections are set while the cycle is off, then checked when it is switched on, so the refusal
// cases spoil the line first and read the error from the request that wrote Active. The drop cases
// change a connected section instead and need an open frame window, with recorders installed
// beforehand. Where no request carries the error, as on a drop or a reset, the text is looked for
// in the recorded console output. The last cases cover saving and derivation.
class CycleObjectTest : public CycleTest {
protected:
    // Compares with this fixture's cycle, not with null: a station bound to some other cycle
    // counts as not linked. The refusal case with Other relies on that, as Middle stays bound
    // there.
    bool linked(int i) const { return carrierOf(i).cycle() == cycle; }
    // A null path and a path without a value both read as empty text, so a comparison with a
    // station name fails instead of dereferencing null.
    std::string pathText(const PathVar* path) const {
        return path ? path->getPath().value_or("") : "";
    }
};

// Each case spoils the section First to Last in one way; switching the cycle on refuses with the
// text naming the station, leaves it off and makes Active its own. The refusal comes back as the
// error of the request that switched it on.
struct RefusalCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // Takes the base fixture because the class with the spoiling methods is declared further down.
    // The lambdas cast down to it, which holds as long as the test passing itself in derives from
    // CycleRefusalTest.
    std::function<void(CycleObjectTest&)> spoil;
    // Compared as the beginning of the error, so it may stop before the message does.
    const char* text;
};

// The methods are public because the lambdas in the list of cases call them from outside the
// class.
class CycleRefusalTest : public CycleObjectTest, public testing::WithParamInterface<RefusalCase> {
public:
    // The connector from Middle to Last stays, so Detour becomes Middle's second successor.
    void addDetour() {
        auto* detour = add<Place>("Detour");
        connect(places[1], detour);
    }
    // First already feeds Middle, so the new source is its second predecessor.
    void feedTwice() { connect(add<NwSource>("Second"), places[1]); }
    void replaceMiddleByBuffer() {
        auto* buffer = add<Buffer>("Store");
        connect(places[0], buffer);
        connect(buffer, places[2]);
        // Index 0 is the older connector, the one to Middle; the one to Store was added after it.
        // Deleting it leaves First, Store, Last as the way through the section. Deleting the other
        // would restore the valid line.
        places[0]->successors().at(0)->deleteObject();
    }
    void takeMiddleIntoAnotherCycle() {
        auto* other = add<NwCycle>("Other");
        // A section of one station is enough to occupy Middle. Other must be switched on before
        // the tested cycle, or Middle would still be free when that one checks it.
        setSection(*other, "Middle", "Middle");
        other->setActive(true);
    }
    void setUpOnlyWhenEmpty() {
        carrierOf(1).setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true);
        carrierOf(1).prepTime().setConstant(5);
    }
    // Two conditions make this case: steps without a new unit are forbidden, and First loses the
    // connector that brings its units.
    void loseTheFront() {
        cycle->setEmptyCycleAllowed(false, true);
        places[0]->predecessors().at(0)->deleteObject();
    }
};

TEST_P(CycleRefusalTest, SwitchingOnRefusesTheSectionAndLeavesTheCycleOff) {
    GetParam().spoil(*this);
    NwObjRequest on("Active");
    on.boolean(true).assign(*cycle);
    EXPECT_FALSE(cycle->isActive());
    EXPECT_TRUE(cycle->isSet(NwCycle::ownActive));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(linked(i)) << i;
    // Position 0 means the error begins with the text; an error without it gives npos and fails as
    // well.
    EXPECT_EQ(on.errorText().find(GetParam().text), 0u) << on.errorText();
}

INSTANTIATE_TEST_SUITE_P(
    Sections, CycleRefusalTest,
    testing::Values(
        RefusalCase{"TwoSuccessors",
                    [](CycleObjectTest& t) { static_cast<CycleRefusalTest&>(t).addDetour(); },
                    "'Middle' is part of a cycle but has more than one successor."},
        RefusalCase{"TwoPredecessors",
                    [](CycleObjectTest& t) { static_cast<CycleRefusalTest&>(t).feedTwice(); },
                    "'Middle' is part of a cycle but has more than one predecessor."},
        RefusalCase{
            "NotAPlace",
            [](CycleObjectTest& t) { static_cast<CycleRefusalTest&>(t).replaceMiddleByBuffer(); },
            "Store is part of a cycle but not of type Place or Assembly."},
        RefusalCase{"InAnotherCycle",
                    [](CycleObjectTest& t) {
                        static_cast<CycleRefusalTest&>(t).takeMiddleIntoAnotherCycle();
                    },
                    "Middle is already part of another cycle."},
        RefusalCase{
            "SetUpOnlyWhenEmpty",
            [](CycleObjectTest& t) { static_cast<CycleRefusalTest&>(t).setUpOnlyWhenEmpty(); },
            "'Middle' is part of a cycle. For this reason the setting 'Setup only when "
            "empty' is not allowed."},
        RefusalCase{"NoFrontForFullSteps",
                    [](CycleObjectTest& t) { static_cast<CycleRefusalTest&>(t).loseTheFront(); },
                    "'First' is the first object of a cycle which does not allow empty cycles"}),
    ParamName<&RefusalCase::name>());

// From A the walk reaches B, whose one successor leads back to A, so Last is not on the way. A
// walk that looked for Last alone would circle forever; getting past the assignment is therefore
// part of what is tested.
TEST_F(CycleObjectTest, ALoopThatMissesTheLastStationIsRefusedAndTheCheckEnds) {
    auto* a = add<Place>("A");
    auto* b = add<Place>("B");
    connect(a, b);
    connect(b, a);
    setSection(*cycle, "A", "Last");
    NwObjRequest on("Active");
    on.boolean(true).assign(*cycle);
    EXPECT_FALSE(cycle->isActive());
    EXPECT_EQ(on.errorText(), "'B' is part of a cycle and has no valid successor.");
}

// A section that runs into a frame through its entrance: the entrance passes the walk on to the
// place inside, unless a second connector from outside reaches it.
TEST_F(CycleObjectTest, ASectionRunsThroughAFrameEntranceWithOneConnectorFromOutside) {
    // Names and insertions have to be complete before the section is set, since "Sub.Inside" is
    // resolved by name, first the inner frame and then the place in it.
    auto* sub = new Network(nullptr, NwObj::modeDerive);
    sub->setName("Sub", 4);
    ASSERT_TRUE(frame->insertChild(sub, false));
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    entrance->setName("In", 4);
    ASSERT_TRUE(sub->insertChild(entrance, false));
    auto* inside = new Place(nullptr, NwObj::modeDerive);
    inside->setName("Inside", 4);
    ASSERT_TRUE(sub->insertChild(inside, false));
    auto* before = add<Place>("Before");
    connect(before, entrance);
    connect(entrance, inside);
    setSection(*cycle, "Before", "Sub.Inside");
    cycle->setActive(true);
    ASSERT_TRUE(cycle->isActive());
    EXPECT_EQ(NwCycle::carrierOfStation(inside)->cycle(), cycle);
    EXPECT_EQ(NwCycle::carrierOfStation(before)->cycle(), cycle);
    // Off again, so that the next write of Active makes a fresh check of the changed line.
    cycle->setActive(false);

    // Before already takes one connection of the entrance, so the limit goes up to 2 ahead of
    // connecting Beside.
    entrance->setMaxConnections(2);
    connect(add<Place>("Beside"), entrance);
    NwObjRequest on("Active");
    on.boolean(true).assign(*cycle);
    EXPECT_FALSE(cycle->isActive());
    // The entrance is no station, so the message names Before, the last station in front of it.
    EXPECT_EQ(on.errorText(), "'Before' is part of a cycle and has no valid successor.");
}

// Both ends name the same object. First and Last stay free although connectors join them to
// Middle.
TEST_F(CycleObjectTest, OneStationIsAValidSection) {
    setSection(*cycle, "Middle", "Middle");
    cycle->setActive(true);
    EXPECT_TRUE(cycle->isActive());
    EXPECT_TRUE(linked(1));
    EXPECT_FALSE(linked(0));
    EXPECT_FALSE(linked(2));
}

TEST_F(CycleObjectTest, FreshCycleIsOffAllowsEmptyStepsAndNamesNoStation) {
    auto* fresh = add<NwCycle>("Fresh");
    EXPECT_FALSE(fresh->isActive());
    EXPECT_TRUE(fresh->emptyCycleAllowed());
    EXPECT_FALSE(fresh->entranceOnlyOnCycle());
    EXPECT_TRUE(fresh->isEmpty());
    // The path objects exist from the start and are void rather than null; the assertion guards
    // the dereference that follows.
    ASSERT_NE(fresh->firstStationPath(), nullptr);
    EXPECT_TRUE(fresh->firstStationPath()->isVoid());
    EXPECT_TRUE(fresh->lastStationPath()->isVoid());
    EXPECT_EQ(fresh->firstObject(), nullptr);
}

TEST_F(CycleObjectTest, MembersSwitchAndReportThroughTheRequest) {
    // Gives Middle two successors, which makes the section First to Last invalid while Last alone
    // remains valid.
    connect(places[1], add<Place>("Detour"));
    NwObjRequest on("Active");
    on.boolean(true).assign(*cycle);
    EXPECT_EQ(on.errorText(), "'Middle' is part of a cycle but has more than one successor.");
    EXPECT_FALSE(cycle->isActive());

    NwObjRequest section("setFirstAndLastStation");
    // The section shrinks to Last, leaving Middle and its detour outside, so the same switch
    // succeeds below without repairing the line.
    section.text("Last").text("Last");
    ASSERT_TRUE(section.call(*cycle));
    EXPECT_TRUE(section.result().getBoolean());
    // Another name for the member Active: writing it switches the same setting, as the reads below
    // show.
    NwObjRequest again("Aktiv");
    again.boolean(true).assign(*cycle);
    EXPECT_TRUE(cycle->isActive());
    EXPECT_TRUE(linked(2));

    NwObjRequest read("Active");
    ASSERT_TRUE(read.call(*cycle));
    EXPECT_TRUE(read.result().getBoolean());
    // 1 marks the value as the cycle's own.
    EXPECT_EQ(read.ownership(), 1);
    NwObjRequest first("getFirstStation");
    ASSERT_TRUE(first.call(*cycle));
    EXPECT_EQ(first.result().getObjectIfObject(), places[2]);

    // A write of the same value still makes the setting own.
    NwObjRequest steps("EmptyCycleAllowed");
    steps.boolean(true).assign(*cycle);
    EXPECT_TRUE(cycle->isSet(NwCycle::ownEmptyAllowed));
    // Reaches the setting that entranceOnlyOnCycle reports.
    NwObjRequest entry("EintrittNurMitTakt");
    entry.boolean(true).assign(*cycle);
    EXPECT_TRUE(cycle->entranceOnlyOnCycle());
}

TEST_F(CycleObjectTest, AStationOfTheWrongClassLeavesTheSectionAsItWas) {
    add<Buffer>("Store");
    NwObjRequest section("setFirstAndLastStation");
    section.text("Store").text("Middle");
    // The call itself succeeds even though a station is refused; the refusal shows in the error
    // text.
    ASSERT_TRUE(section.call(*cycle));
    EXPECT_EQ(section.errorText(), "Store is part of a cycle but not of type Place or Assembly.");
    EXPECT_EQ(pathText(cycle->firstStationPath()), "First");
    EXPECT_EQ(cycle->firstObject(), places[0]);
    // The ends are judged one by one when both names are found: Store is refused and First stays,
    // while Middle replaces Last.
    EXPECT_EQ(cycle->lastObject(), places[1]) << "the other end may change";

    NwObjRequest nothing("setFirstAndLastStation");
    // A name that finds no object is stricter than a wrong class: the result is false and the
    // valid name Last is not taken either, so the last end stays Middle.
    nothing.text("Nowhere").text("Last");
    ASSERT_TRUE(nothing.call(*cycle));
    EXPECT_FALSE(nothing.result().getBoolean());
    EXPECT_EQ(cycle->lastObject(), places[1]);
}

// A class of the library dropped on the connector from Middle to Last goes into the section: the
// cycle checks it again and binds every station, the new one too, or, for a block that cannot be
// a station, says so and lets every station go.
class CycleDropTest : public CycleObjectTest {
protected:
    // A class goes into a frame only through its open window; every error box is its own,
    // none falling within the 100 ms of an earlier one.
    void SetUp() override {
        // The order matters: the base makes the frame, and the recorders must be in place before
        // openDialog, the last step, uses them.
        CycleObjectTest::SetUp();
        BaseDLL::TickSource::install(nextBoxTick);
        ASSERT_TRUE(UiApplication::ensure());
        FrameWindows::install(&windows);
        ObjectDialogWindows::install(&dialogs);
        ASSERT_TRUE(frame->openDialog(false));
    }
    void TearDown() override {
        // The recorders are members of this object, so their addresses are withdrawn before it is
        // destroyed.
        ObjectDialogWindows::install(nullptr);
        FrameWindows::install(nullptr);
        BaseDLL::TickSource::install(nullptr);
        CycleObjectTest::TearDown();
    }
    static std::uint32_t nextBoxTick() {
        static std::uint32_t ticks = 0;
        // Consecutive readings are 1000 apart, ten times the 100 ms limit. The counter is static
        // and runs on from one test to the next.
        return ticks += 1000;
    }
    // The new object between Middle and Last; null when the drop made none.
    NwObj* dropIntoSection(NwObj* objectClass) {
        // The class must belong to the library before it can be dropped.
        EXPECT_TRUE(NwObjFolder::rootFolder()->adopt(objectClass, false));
        NwArc* inside = places[1]->successors().at(0);
        CDragDropData drop;
        drop.setObjects({objectClass});
        // Both ends are read before the drop moves one of them. The drop point is the middle of
        // the connector: ends (10, 20) and (50, 20) give (30, 20).
        const NwObj::Pair from = inside->startPoint();
        const NwObj::Pair to = inside->endPoint();
        EXPECT_TRUE(inside->onDrop(
            drop, {(from.first + to.first) / 2, (from.second + to.second) / 2}, 2, nullptr));
        // The old connector keeps its start at Middle and now ends at the new object. If it still
        // ends at Last, nothing was put in between.
        NwObj* made = inside->succNode();
        return made == places[2] ? nullptr : made;
    }

    RecordingWindows windows;
    RecordingDialogs dialogs;
};

TEST_F(CycleDropTest, AStationDroppedIntoTheSectionIsBoundWithTheOthers) {
    cycle->setActive(true);
    ASSERT_TRUE(linked(0) && linked(1) && linked(2));
    // The cast gives null both when the drop made nothing and when it made something other than a
    // Place.
    auto* made = dynamic_cast<Place*>(dropIntoSection(namedBlock<Place>("Station")));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->successors().count(), 1);
    EXPECT_EQ(made->successors().at(0)->succNode(), places[2]);
    EXPECT_TRUE(cycle->isActive());
    EXPECT_EQ(made->getCycle(), cycle) << "the new station belongs to the section";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(linked(i)) << i;
    // The list belongs to the connector class, not to one connector, so an entry left here would
    // outlast the drop that made it.
    EXPECT_TRUE(NwArc::pendingCycles().empty());
}

TEST_F(CycleDropTest, ABlockThatCannotBeAStationSwitchesTheCycleOffHere) {
    cycle->setActive(true);
    ConsoleRecorder console;
    // Sends the error to the console instead of a box. The switch is global and is put back before
    // the first assertion that can leave the test.
    CommandLineOptions::setNoMessageBox(true);
    NwObj* made = dropIntoSection(namedBlock<Buffer>("Store"));
    CommandLineOptions::setNoMessageBox(false);
    // The buffer stays in the line; it is the cycle that gives way.
    ASSERT_NE(made, nullptr);
    EXPECT_NE(console.output.find("is part of a cycle but not of type Place or Assembly."),
              std::string::npos)
        << console.output;
    EXPECT_FALSE(cycle->isActive());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(linked(i)) << i;
    EXPECT_TRUE(NwArc::pendingCycles().empty());
}

// The drop itself works as with an active cycle, but the new station is not bound.
TEST_F(CycleDropTest, AnInactiveCycleStaysOffAndBindsNothing) {
    ASSERT_FALSE(cycle->isActive());
    auto* made = dynamic_cast<Place*>(dropIntoSection(namedBlock<Place>("Station")));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(cycle->isActive());
    EXPECT_EQ(made->getCycle(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(linked(i)) << i;
}

TEST_F(CycleObjectTest, ResetWithOneStationMissingSaysSoAndLeavesTheStationsFree) {
    cycle->setActive(true);
    // No object is called Gone, so the last end resolves to nothing although the path is not
    // empty.
    setSection(*cycle, "First", "Gone");
    reset();
    EXPECT_NE(console.output.find("A valid cycle has to have a first station and a last station."),
              std::string::npos)
        << console.output;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(linked(i)) << i;
}

TEST_F(CycleObjectTest, SavedCycleIsReadBackBoundAndWrittenAgainAlike) {
    // Differs from the value of a fresh cycle, so reading it back as true proves it came from the
    // text.
    cycle->setEntranceOnlyOnCycle(true, true);
    cycle->setActive(true);
    const std::string text = reload();
    EXPECT_NE(text.find("firstStationPath \"First\""), std::string::npos) << text;
    EXPECT_NE(text.find("onlyEnterOnCycle True"), std::string::npos) << text;
    EXPECT_NE(text.find("cycleActive True"), std::string::npos) << text;
    auto* read = static_cast<NwCycle*>(frame->findChild("Cycle"));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->isKindOf(NwCycle::Class()));
    EXPECT_TRUE(read->isActive());
    EXPECT_TRUE(read->entranceOnlyOnCycle());
    EXPECT_TRUE(read->emptyCycleAllowed());
    for (const char* name : {"First", "Middle", "Last"}) {
        // Looked up by name, because the stations to check are the ones made from the text, not
        // those in places.
        auto* station = static_cast<Node*>(frame->findChild(name));
        EXPECT_EQ(NwCycle::carrierOfStation(station)->cycle(), read) << name;
    }
    // Comparing the whole text also catches settings that are not checked one by one above.
    EXPECT_EQ(reload(), text) << "read and written again";
}

TEST_F(CycleObjectTest, DerivedCyclesFollowTheEndsTheyDoNotOwn) {
    auto* follower = static_cast<NwCycle*>(cycle->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto* keeper = static_cast<NwCycle*>(cycle->cloneObject(NwObj::modeDerive));
    place(keeper, "Keeper");
    EXPECT_EQ(follower->firstStationPath(), cycle->firstStationPath()) << "shared, not copied";
    PathVar own;
    own.assignText("Last");
    std::string error;
    // The first three arguments leave the first end alone and inherited; the next three give the
    // last end a path of the keeper's own.
    ASSERT_TRUE(keeper->setStations(false, nullptr, false, true, &own, true, error));

    setSection(*cycle, "Middle", "Middle");
    EXPECT_EQ(follower->firstObject(), places[1]);
    EXPECT_EQ(follower->lastObject(), places[1]);
    // The keeper now mixes both: its first end follows the origin to Middle, its last end stays at
    // Last.
    EXPECT_EQ(keeper->firstObject(), places[1]);
    EXPECT_EQ(keeper->lastObject(), places[2]);

    cycle->setEmptyCycleAllowed(false, true);
    EXPECT_FALSE(follower->emptyCycleAllowed());
    follower->setEmptyCycleAllowed(true, true);
    // The origin is already false, so writing false again would be no change. Going through true
    // makes the next line a real change that could reach the follower.
    cycle->setEmptyCycleAllowed(true, true);
    cycle->setEmptyCycleAllowed(false, true);
    EXPECT_TRUE(follower->emptyCycleAllowed()) << "its own now";
    // The second argument gives up ownership, and the true passed with it does not count: the
    // follower returns to the origin's false.
    follower->setEmptyCycleAllowed(true, false);
    EXPECT_FALSE(follower->emptyCycleAllowed()) << "the origin's again";
    EXPECT_FALSE(follower->isSet(NwCycle::ownEmptyAllowed));
}

} // namespace
