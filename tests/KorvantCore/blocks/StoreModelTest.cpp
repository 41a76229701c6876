// Stores in running models: units wait at their places until something takes them out, and an
// assembly station orders the parts it lacks from the stores among its predecessors.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

std::size_t unitsIn(const NwObj* block) {
    return static_cast<const ArrayCarrier*>(MatCarrier::carrierOf(block))->countUnits();
}

// Source Bolt (every 10 s) → Store → Assembly (mode 3, two bolts, 30 s) ← Source M (every
// 60 s, the main part's predecessor).
class StoreModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        boltLog.controller = controller;
        bolt = new LoggedPart(boltLog);
        bolt->setName("Bolt", 4);
        ASSERT_TRUE(root->adopt(bolt, false));
        mainSource = add<NwSource>("SourceM");
        boltSource = add<NwSource>("SourceBolt");
        store = add<NW_Store>("Store");
        assembler = add<NwAssembler>("Assembly");
        drain = add<Drain>("Drain");
        connect(mainSource, assembler);
        connect(boltSource, store);
        connect(store, assembler);
        connect(assembler, drain);
        mainSource->path().assignObject(part);
        boltSource->path().assignObject(bolt);
        boltSource->interval().setConstant(10);
        for (NwSource* source : {mainSource, boltSource})
            source->setNumber(-1);
        static_cast<SingleCarrier*>(assembler->getCarrier())->procTime().setConstant(30);
        ASSERT_FALSE(assembler->setPartListMode(NwAssembler::byName));
        TransientObject cell;
        cell.setString("Bolt");
        assembler->assemblyTable()->setCell(1, 1, cell, false);
        cell.setInteger(2);
        assembler->assemblyTable()->setCell(2, 1, cell, false);
    }

    void TearDown() override {
        boltLog.controller = nullptr;
        ModelTest::TearDown();
    }

    // The parts read back are of a plain class.
    std::string reloadModel(const std::function<void(std::string&)>& edit = {}) {
        boltLog.controller = nullptr;
        const std::string text = reload(edit);
        store = static_cast<NW_Store*>(frame->findChild("Store"));
        assembler = static_cast<NwAssembler*>(frame->findChild("Assembly"));
        drain = static_cast<Drain*>(frame->findChild("Drain"));
        return text;
    }

    // The times at which the drain deletes a unit from now until the end.
    Times deletionsUntil(double end) {
        ProdElement* place = static_cast<SingleCarrier*>(drain->getCarrier())->getElement();
        auto deleted = [&] { return Request("StatDeleted").call(*place).getInteger(); };
        Times times;
        std::int32_t count = deleted();
        runOn(end, [&] {
            if (const std::int32_t now = deleted(); now != count) {
                count = now;
                times.push_back(controller->now());
            }
        });
        return times;
    }

    LoggedPart::Log boltLog;
    LoggedPart* bolt = nullptr;
    NwSource* mainSource = nullptr;
    NwSource* boltSource = nullptr;
    NW_Store* store = nullptr;
    NwAssembler* assembler = nullptr;
    Drain* drain = nullptr;
};

TEST_F(StoreModelTest, AFreshStoreHoldsUnitsAtFourPlacesWithoutProcessingThem) {
    auto* fresh = add<NW_Store>("Fresh");
    EXPECT_STREQ(fresh->getName(), "Fresh");
    auto* grid = dynamic_cast<ArrayCarrier*>(fresh->getCarrier());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->xDim(), 2u);
    EXPECT_EQ(grid->yDim(), 2u);
    EXPECT_FALSE(grid->active());
    EXPECT_STREQ(NW_Store(nullptr, NwObj::modeDerive).getName(), "Store");
}

TEST_F(StoreModelTest, TheStoreSendsTheOrderedBoltsToTheAssembly) {
    run(230);
    EXPECT_EQ(log.deleted, (Times{40, 90, 150, 210}));
    EXPECT_EQ(boltLog.deleted, (Times{40, 40, 90, 90, 150, 150, 210, 210}))
        << "the bolts go with their main part";
}

TEST_F(StoreModelTest, ThePartMissingIsOrderedAndTheNextBoltGoesOnAtOnce) {
    run(5);
    ASSERT_EQ(store->orders().size(), 1u);
    EXPECT_EQ(store->orders()[0].partName, "Bolt");
    const PE_Assembly* element = assembler->assemblyElement();
    EXPECT_EQ(element->partCount(), 1);
    ASSERT_TRUE(element->partRequests());
    ASSERT_EQ(element->partRequests()->size(), 1u);
    EXPECT_EQ((*element->partRequests())[0].remaining, 1);
    EXPECT_EQ(unitsIn(store), 0u);
    runOn(10.5);
    EXPECT_EQ(boltLog.created.back(), 10);
    EXPECT_EQ(element->partCount(), 2) << "the bolt made at 10 went on through the order";
    EXPECT_TRUE(store->orders().empty());
    EXPECT_FALSE(element->partRequests()) << "the job started";
    EXPECT_EQ(unitsIn(store), 0u);
}

TEST_F(StoreModelTest, AnOrderWhoseStationNeedsNoSuchPartGoesOnTheWay) {
    run(5);
    auto* idle = add<NwAssembler>("Idle");
    // The idle station's order comes first; it has no request open.
    store->removeOrdersOf(*assembler);
    store->addOrder("Bolt", *idle);
    store->addOrder("bolt", *assembler);
    ASSERT_EQ(store->orders().size(), 2u);
    runOn(10.5);
    EXPECT_TRUE(store->orders().empty());
    EXPECT_EQ(assembler->assemblyElement()->partCount(), 2) << "the bolt went to the next order";
    EXPECT_EQ(unitsIn(store), 0u);
}

TEST_F(StoreModelTest, AfterAResetTheStoreHasNoOrdersAndWritesNone) {
    run(5);
    ASSERT_FALSE(store->orders().empty());
    reset();
    EXPECT_TRUE(store->orders().empty());
    EXPECT_FALSE(assembler->assemblyElement()->partRequests());
    const std::string text = reloadModel();
    EXPECT_EQ(text.find("orders"), std::string::npos) << text;
    EXPECT_EQ(text.find("requestedParts"), std::string::npos) << text;
}

TEST_F(StoreModelTest, AMainPartHeldAtAResetOrdersItsPartsAnew) {
    run(5);
    run(100);
    // The main part held with one bolt takes the bolt made at 0; the main part made then
    // follows at 30 and takes two bolts that wait in the store.
    EXPECT_EQ(log.deleted, (Times{30, 60, 90}));
}

TEST_F(StoreModelTest, AModelSavedWithAnOrderOpenGoesOnAsBefore) {
    run(5);
    const std::string during = reloadModel();
    for (const char* held : {"store {", "orders 1 \"Bolt\" ", "requestedParts 1 \"Bolt\" 1"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(store->orders().size(), 1u);
    EXPECT_EQ(deletionsUntil(230), (Times{40, 90, 150, 210}));
}

TEST_F(StoreModelTest, AnOrderForAStationNotReadGoesWithANote) {
    run(5);
    setConsoleFilter(consolePrint);
    console.output.clear();
    reloadModel([](std::string& text) {
        text = std::regex_replace(text, std::regex("orders 1 \"Bolt\" [0-9a-f]+"),
                                  "orders 1 \"Bolt\" fffff");
    });
    EXPECT_TRUE(store->orders().empty());
    EXPECT_NE(console.output.find("Internal error: Could not find new pointer for 1048575"),
              std::string::npos)
        << console.output;
}

TEST_F(StoreModelTest, APartNamedInOtherLettersMatchesTheOrder) {
    bolt->setName("BOLT", 4);
    run(230);
    EXPECT_EQ(log.deleted, (Times{40, 90, 150, 210}));
}

// The store on its grid and the station it sends the ordered bolts to run alike whichever way
// the plain moves take. A store takes its units in by rules of its own: none of its moves is a
// plain one of a grid.
TEST_F(StoreModelTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    const ShortWays taken = proveShortWays(1200);
    const std::size_t assembled = log.deletedBefore(1200).size();
    EXPECT_GE(assembled, 2u * 15);
    EXPECT_EQ(boltLog.deletedBefore(1200).size(), 2 * assembled) << "two bolts a main part";
    EXPECT_GT(unitsIn(store), 0u);
    EXPECT_EQ(taken.gridMoves, 0u);
    EXPECT_GT(taken.singleEntries, 0u);
}

TEST_F(StoreModelTest, AStoreAloneKeepsItsUnits) {
    connect(store, add<Drain>("Other"));
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::noTable));
    run(100);
    EXPECT_EQ(unitsIn(store), 4u);
    EXPECT_EQ(boltLog.deleted, Times{}) << "nothing leaves the store by itself";
}

// A method moves a bolt onto the place of the store it names, as onto the store.
TEST_F(StoreModelTest, AMethodMovesABoltOntoThePlaceItNames) {
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::noTable));
    run(15);
    auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(store));
    const PE_Stack* from = grid.existingPlaceAt(1, 1);
    ASSERT_NE(from, nullptr);
    const MatToken* moved = from->topUnit();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(runText("print .Model.Store.PE(1, 1).Cont.move(.Model.Store.PE(2, 2))"),
              std::vector<std::string>{"true"});
    const PE_Stack* onto = grid.existingPlaceAt(2, 2);
    ASSERT_NE(onto, nullptr);
    EXPECT_EQ(onto->topUnit(), moved);
    EXPECT_EQ(from->topUnit(), nullptr);
}

// A method cannot stack more units on a place than its z dimension allows: the move onto a
// full place answers false and leaves both places as they were.
TEST_F(StoreModelTest, AMethodStacksNoMoreUnitsThanAPlaceHolds) {
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::noTable));
    run(35);
    const auto& grid = static_cast<const ArrayCarrier&>(*MatCarrier::carrierOf(store));
    const PE_Stack* from = grid.existingPlaceAt(1, 1);
    const PE_Stack* onto = grid.existingPlaceAt(2, 2);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(onto, nullptr);
    ASSERT_EQ(from->unitCount(), 1);
    ASSERT_EQ(onto->unitCount(), 1);
    EXPECT_EQ(runText("print .Model.Store.PE(1, 1).Cont.move(.Model.Store.PE(2, 2))"),
              std::vector<std::string>{"false"});
    EXPECT_EQ(from->unitCount(), 1);
    EXPECT_EQ(onto->unitCount(), 1);
    EXPECT_EQ(unitsIn(store), 4u);
}

// The units of a store, saved and read back, lie on the same places in the same stacks, and
// stay there as the run goes on.
TEST_F(StoreModelTest, SavedUnitsAreReadBackOnTheirPlacesAndStacks) {
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::noTable));
    std::string error;
    ASSERT_TRUE(static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(store)).setZDim(3, error))
        << error;
    run(35);
    ASSERT_EQ(runText("print .Model.Store.PE(1, 1).Cont.move(.Model.Store.PE(2, 2))"),
              std::vector<std::string>{"true"});
    // Each place as its stack from the top: the times at which its units entered it.
    const auto stacks = [&] {
        const auto& grid = static_cast<const ArrayCarrier&>(*MatCarrier::carrierOf(store));
        std::vector<Times> places;
        for (std::int32_t y = 1; y <= 2; ++y)
            for (std::int32_t x = 1; x <= 2; ++x) {
                Times stack;
                if (const PE_Stack* place = grid.existingPlaceAt(x, y))
                    for (std::int32_t i = 0; i < place->unitCount(); ++i)
                        stack.push_back(place->unitAt(i)->entryTime());
                places.push_back(stack);
            }
        return places;
    };
    const std::vector<Times> before = stacks();
    ASSERT_EQ(unitsIn(store), 4u);
    const std::string written = reloadModel();
    EXPECT_EQ(stacks(), before) << written;
    EXPECT_EQ(reloadModel(), written) << "read and written again";
    runOn(100);
    EXPECT_EQ(unitsIn(store), 10u);
}

// A store joined to an assembly station that cannot take parts from it is warned about.
struct StoreWarningCase {
    const char* name;
    bool storeGivesMainPart;
    std::int32_t partListMode;
    const char* warning; // none: ""
};

class StoreWarningTest : public StoreModelTest,
                         public testing::WithParamInterface<StoreWarningCase> {};

TEST_P(StoreWarningTest, TheConnectionFromAStoreIsWarnedAbout) {
    const StoreWarningCase& c = GetParam();
    auto* station = add<NwAssembler>("Station");
    ASSERT_FALSE(station->setPartListMode(c.partListMode));
    setConsoleFilter(consoleMessage);
    console.output.clear();
    if (!c.storeGivesMainPart)
        connect(mainSource, station);
    connect(store, station);
    if (!*c.warning) {
        EXPECT_EQ(console.output, "");
        return;
    }
    EXPECT_NE(console.output.find(std::string("'Station': Warning: The predecessor of the "
                                              "Assembly station that provides ") +
                                  c.warning),
              std::string::npos)
        << console.output;
}

INSTANTIATE_TEST_SUITE_P(
    Connections, StoreWarningTest,
    testing::Values(StoreWarningCase{"MainPart", true, NwAssembler::byName,
                                     "the main part cannot be a Store."},
                    StoreWarningCase{"PartsWithoutTable", false, NwAssembler::noTable,
                                     "the mounting parts cannot be a Store"},
                    StoreWarningCase{"PartsByPredecessor", false, NwAssembler::byPredecessor,
                                     "the mounting parts cannot be a Store"},
                    StoreWarningCase{"PartsByName", false, NwAssembler::byName, ""}),
    ParamName<&StoreWarningCase::name>());

} // namespace

// One part on a station of one place that is its own successor: a place that holds it alone
// keeps it waiting, a stack with room left takes it back. Both ways of moving give the same
// trace and statistics, and the part lies once on its place's stack.

namespace own_place_reentry_model_test {

class OwnPlaceReentryModelTest;

struct Case {
    const char* label;
    Node* (OwnPlaceReentryModelTest::*build)();
    // The part's entries into the station after 100 s, its work taking 10 s.
    double entries;
};

class OwnPlaceReentryModelTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    Node* machine() { return add<Machine>("Station"); }
    // A store's carrier is inactive when fresh: made active, it works its parts and passes
    // them on.
    Node* storeOfTwoHigh() {
        auto* store = add<NW_Store>("Station");
        std::string error;
        EXPECT_TRUE(gridOf(store).setZDim(2, error)) << error;
        gridOf(store).setActive(true);
        return store;
    }
    static ArrayCarrier& gridOf(Node* station) {
        return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
    }
};

TEST_P(OwnPlaceReentryModelTest, APartReenteringItsOwnPlaceLiesOnceOnItsStack) {
    Node* station = (this->*GetParam().build)();
    connect(addSource("Source", 0, 1), station);
    connect(station, station);
    ArrayCarrier& grid = gridOf(station);
    std::string error;
    ASSERT_TRUE(grid.setDimensions(1, 1, error)) << error;
    grid.procTime().setConstant(10);
    runBothWays(100);
    EXPECT_EQ(Request("StatNumIn").call(*station).numericValue(), GetParam().entries);
    const PE_Stack* place = grid.existingPlaceAt(1, 1);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->height(), 1);
    ASSERT_NE(place->topUnit(), nullptr);
    EXPECT_EQ(place->topUnit()->stackBelow(), nullptr);
    EXPECT_EQ(place->topUnit()->stackAbove(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, OwnPlaceReentryModelTest,
    testing::Values(Case{"MachineOfOnePlace", &OwnPlaceReentryModelTest::machine, 1},
                    Case{"StoreTwoHigh", &OwnPlaceReentryModelTest::storeOfTwoHigh, 10}),
    ParamName<&Case::label>());

} // namespace own_place_reentry_model_test

// A machine of one place whose exit control sends its first part back onto its own place once,
// at 10 s, while two sources wait to feed it from the start, "Early" registered before "Late".
// The part leaves its place and takes it again at once: nobody waiting is woken for the place it
// holds, and the sources' parts come in the order they began to wait, one at a time.

namespace own_place_waiting_model_test {

class OwnPlaceWaitingModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = add<Machine>("Station");
        connect(addSource("First", 0, 1), station);
        for (const auto& [name, interval] : {std::pair{"Early", 1.0}, std::pair{"Late", 5.0}}) {
            auto* partClass = new Piece(nullptr, NwObj::modeNewClass);
            partClass->setName(name, 4);
            ASSERT_TRUE(root->adopt(partClass, false));
            NwSource* source = addSource(name, interval, 1);
            source->path().assignObject(partClass);
            connect(source, station);
        }
        connect(station, add<Drain>("Drain"));
        std::string error;
        ASSERT_TRUE(grid().setDimensions(1, 1, error)) << error;
        grid().procTime().setConstant(10);
        TestMethod* control = method(frame, "Leave");
        control->core().setSource(
            "if ?.StatNumIn < 2 then\n  @.move(?.PE(1, 1))\nelse\n  @.move(Drain)\nend\n");
        grid().setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
        PathVar path;
        path.assignObject(control);
        grid().setControl(MatCarrier::Control::exit, &path, true);
    }
    ArrayCarrier& grid() { return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station)); }

    Machine* station = nullptr;
};

TEST_F(OwnPlaceWaitingModelTest, TheWaitingPartsComeInTheirOrderOnceThePlaceIsFree) {
    std::vector<std::string> entered;
    int mostHeld = 0;
    std::vector<std::string> trace = runBothWays(60, [&] {
        // The exit control, queued, runs between the events.
        if (Interpreter::executionPending())
            Interpreter::runPending();
        const PE_Stack* place = grid().existingPlaceAt(1, 1);
        const MatToken* top = place ? place->topUnit() : nullptr;
        if (!top)
            return;
        mostHeld = std::max(mostHeld, place->height());
        if (entered.empty() || entered.back() != top->getName())
            entered.push_back(top->getName());
    });
    EXPECT_EQ(mostHeld, 1);
    // Each way's run in turn.
    EXPECT_EQ(entered,
              (std::vector<std::string>{"Part", "Early", "Late", "Part", "Early", "Late"}));
    std::vector<std::string> atTheReentry;
    for (const std::string& line : trace)
        if (line.find(" 10.0000 ") != std::string::npos)
            atTheReentry.push_back(line);
    EXPECT_EQ(atTheReentry,
              std::vector<std::string>{"  Arrival        10.0000 .Part:1 (.Model.Station)"});
    // The part went out and in again.
    EXPECT_EQ(Request("StatNumIn").call(*station).numericValue(), 4);
    EXPECT_EQ(Request("StatNumOut").call(*station).numericValue(), 4);
}

} // namespace own_place_waiting_model_test
