// The methods move, transfer and insert in a running model refuse what the unit's station
// cannot give away: a unit on a turning plate, table or robot, a unit a robot still loads or
// puts down, a converter's unit not yet at its exit (to move) or sent to a successor by index, a
// buffer's unit sent back into its buffer, a mounting part that its assembly station deletes; and
// what the destination cannot take so: an assembly station that counts its parts by connector, a
// worker that works for a station. Without a destination a unit whose station hands its units to
// workers asks for one, and the call answers whether a worker took it at once. A unit sent to a
// successor by an index that names no node now, or to a list of destinations none of which takes
// it, waits at its exit for them; against the unit's direction an index names a predecessor, on
// a lane of a two-lane track the lane's own way out. A unit they bring into a free drain is gone
// at the same time, by every way in.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// SourceB -> Buffer (100 s), SourceC -> Converter -> Hold (100 s), SourceT -> Turnplate (2 m):
// the buffer and the plate take the part made at 0, the plate turning its unit of 1 m from 1.5
// to 6.5; the converter keeps the second of its parts while the hold works on the first.
// SourceM and SourceP -> Assembly (100 s): the main part and a mounting part, which the station
// deletes; PartsByName, an assembly station that takes its parts by name, stands apart.
// SourceL -> Lathe (100 s), which works with the pool's turner, and SourceW -> Carry (100 s),
// whose parts the pool's carrier takes away. A drain and a spare one stand apart.
// SourceTT -> TurnTable (10 s a quarter turn) -> TableDrain a quarter turn on: the table takes its
// part at 0 and turns it towards the drain (0-10). SourceR -> Robot -> RobotDrain a quarter turn
// on: the robot turns to the source (0-3), takes the part and turns it towards the drain (3-6).
// SourceU -> Unloader -> Belt (10 m) -> BeltDrain a quarter turn on: the robot, facing the
// source, takes its part at 0, turns to the belt (0-3) and puts the part down there, holding it
// for its unloading time (3-8). SourceO -> Loader -> LoaderDrain a quarter turn on: the robot,
// facing the source, takes its part at 0 and loads it (0-10). A place, Shelf, stands apart.
// SourceG -> Gate (100 s) -> the blocking entrance of the frame Cell, which shares the units out
// between InA and InB.
// A call, the last line that printing its result writes, and the text run before it in the
// same method.
struct PrintCase {
    std::string call;
    const char* printed;
    std::string before = {};
};

class MethodMoveModelTest : public TurnerPoolTest {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        for (auto [name, value] : {std::pair{"Length", 1.0}, std::pair{"Width", 1.0}})
            ASSERT_EQ(
                Request(name).number(value, TransientObject::kindLength).assign(*part).getKind(),
                TransientObject::kindVoid);
        for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
            ASSERT_EQ(Request(name).number(0.5).assign(*part).getKind(), TransientObject::kindVoid);
        buffer = add<Buffer>("Buffer");
        static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceB", 1000, 1), buffer);
        auto* converter = add<NwConverter>("Converter");
        connect(addSource("SourceC", 1, 2), converter);
        auto* hold = add<Place>("Hold");
        static_cast<SingleCarrier&>(*hold->getCarrier()).procTime().setConstant(100);
        connect(converter, hold);
        ASSERT_NO_FATAL_FAILURE(addConvertersOnTheirWay());
        plate = add<NwTurnplate>("Turnplate");
        connect(addSource("SourceT", 1000, 1), plate);
        ASSERT_EQ(Request("Length")
                      .number(2, TransientObject::kindLength)
                      .assign(*plate->element())
                      .getErrorNumber(),
                  0u);
        add<Drain>("Drain");
        spareDrain = add<Drain>("SpareDrain");
        table = add<NwTurnTable>("TurnTable");
        ASSERT_EQ(Request("RotationTimePer90Degrees")
                      .number(10, TransientObject::kindTime)
                      .assign(*table)
                      .getErrorNumber(),
                  0u);
        feed(*table, "SourceTT", {-100, 0}, *add<Drain>("TableDrain"), {0, 100});
        robot = add<NwRoboter>("Robot");
        feed(*robot, "SourceR", {0, 100}, *add<Drain>("RobotDrain"), {-100, 0});
        unloader = add<NwRoboter>("Unloader");
        unloader->unloadingTime().setConstant(5);
        auto* belt = add<Line>("Belt");
        ASSERT_EQ(Request("Length")
                      .number(10, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(belt)->getElement())
                      .getErrorNumber(),
                  0u);
        connect(belt, add<Drain>("BeltDrain"));
        add<Place>("Shelf");
        feed(*unloader, "SourceU", {100, 0}, *belt, {0, 100});
        loader = add<NwRoboter>("Loader");
        loader->loadingTime().setConstant(10);
        feed(*loader, "SourceO", {100, 0}, *add<Drain>("LoaderDrain"), {0, 100});
        gate = add<Place>("Gate");
        static_cast<SingleCarrier&>(*gate->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceG", 1000, 1), gate);
        inside = {namedBlock<Place>("InA"), namedBlock<Place>("InB")};
        entrance = addCyclicEntrance(gate, inside, true);
        ASSERT_NO_FATAL_FAILURE(addAssemblies());
        ASSERT_NO_FATAL_FAILURE(addWorkers());
    }
    // A source of one part at 0 and the successor, placed at the offsets (pixels) from the
    // station before they are joined to it, so that the station faces them there.
    void feed(Node& station, const char* source, NwObj::Pair sourceAt, NwObj& to,
              NwObj::Pair toAt) {
        NwSource* from = addSource(source, 1000, 1);
        for (auto [block, at] : {std::pair<NwObj*, NwObj::Pair>{from, sourceAt}, {&to, toAt}})
            block->setPosition(station.positionX() + at.first, station.positionY() + at.second,
                               false, true);
        connect(from, &station);
        connect(&station, &to);
    }
    Place* keeper(const char* name) {
        auto* place = add<Place>(name);
        static_cast<SingleCarrier&>(*place->getCarrier()).procTime().setConstant(100);
        return place;
    }
    void addConvertersOnTheirWay() {
        lift = add<NwConverter>("Lift");
        connect(addSource("SourceV", 1000, 1), lift);
        NwObjRequest across("connect");
        across.object(lift).object(keeper("LiftEnd")).integer(1).integer(-1);
        ASSERT_TRUE(across.call(*connectorClass()));
        ASSERT_EQ(across.error(), 0u) << across.errorText();
        ASSERT_EQ(Request("DefaultExit").integer(1).assign(*lift).getErrorNumber(), 0u);
        runway = add<NwConverter>("Runway");
        ASSERT_EQ(Request("Length")
                      .number(10, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(runway)->getElement())
                      .getErrorNumber(),
                  0u);
        connect(addSource("SourceY", 1000, 1), runway);
        connect(runway, keeper("RunwayEnd"));
    }
    void addAssemblies() {
        auto* assembly = add<NwAssembler>("Assembly");
        static_cast<SingleCarrier&>(*assembly->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceM", 1000, 1), assembly);
        connect(addSource("SourceP", 1000, 1), assembly);
        ASSERT_EQ(add<NwAssembler>("PartsByName")->setPartListMode(NwAssembler::byName),
                  std::nullopt);
    }
    void addWorkers() {
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
        std::vector<WorkerCreationDataEntry> creation = pool->creationTable();
        WorkerCreationDataEntry carrier = creation.front();
        carrier.services.clear();
        carrier.addService("Carrier");
        creation.push_back(carrier);
        pool->setCreationTable(creation);
        auto* lathe = add<Place>("Lathe");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceL", 1000, 1), lathe);
        askForTurner(*lathe);
        carry = add<Place>("Carry");
        static_cast<SingleCarrier&>(*carry->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceW", 1000, 1), carry);
        ASSERT_EQ(Request("ExitStrategy").text("requestWorker").assign(*carry).getErrorNumber(),
                  0u);
        ImpTransport& transport = *carry->importers()->transportImporter();
        ServiceAlternative need;
        need.addService("Carrier", 1);
        ASSERT_EQ(transport.setServiceSets({need}, true), 0u);
        transport.setBrokerPath("Broker", true);
    }
    // The pool's workers in the order of its table.
    NwWorker& worker(std::size_t n) const { return *pool->assignedWorkers().at(n); }
    MatToken* servedBy(const NwWorker& by) const {
        const ObjLink* served = by.exporter().servedUnit();
        OLObject* unit = served ? served->getOLObject() : nullptr;
        return unit ? static_cast<MatToken*>(unit) : nullptr;
    }

    // Runs the cases in their order.
    void expectPrinted(const std::vector<PrintCase>& cases) {
        for (const PrintCase& c : cases) {
            const std::vector<std::string> printed = runText(c.before + "print " + c.call);
            ASSERT_FALSE(printed.empty()) << c.call;
            EXPECT_EQ(printed.back(), c.printed) << c.before << c.call;
        }
    }
    static MatToken* unitOf(Node& station) {
        return MatCarrier::carrierOf(&station)->getElement()->unitAt(0);
    }
    static std::int32_t takenBy(Node& station) {
        return Request("StatNumIn").call(*station.getCarrier()).getInteger();
    }

    NwTurnplate* plate = nullptr;
    NwTurnTable* table = nullptr;
    NwRoboter* robot = nullptr;
    NwConverter* lift = nullptr;
    NwConverter* runway = nullptr;
    NwRoboter* unloader = nullptr;
    NwRoboter* loader = nullptr;
    Place* carry = nullptr;
    Buffer* buffer = nullptr;
    Drain* spareDrain = nullptr;
    Place* gate = nullptr;
    std::vector<Node*> inside;
    Interface* entrance = nullptr;
};

constexpr const char* notADestination =
    "error: The destination must be a material flow object, or a place on such an object, or the "
    "index of a succeeding object. In addition a position can be given on length-oriented "
    "objects.";

constexpr const char* notFinishedOnConverter =
    "error: If the MU is not 'finished,' i.e. is not located at the exit of the object, you cannot "
    "move it with the method 'move.' You can only move the MU as a whole with the method "
    "'insert.'";

TEST_F(MethodMoveModelTest, AMethodMoveIsRefusedWhereTheStationCannotGiveTheUnitAway) {
    run(4);
    ASSERT_TRUE(plate->element()->isRotating());
    ASSERT_TRUE(table->isRotating());
    ASSERT_EQ(table->element()->unitCount(), 1);
    ASSERT_TRUE(robot->isTurning());
    ASSERT_EQ(robot->element()->unitCount(), 1);
    ASSERT_FALSE(unloader->isTurning());
    ASSERT_FALSE(loader->isTurning());
    const auto& liftLine =
        static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(lift)->getElement());
    ASSERT_TRUE(liftLine.hasFlag(PE_ConverterLine::changingTimeStarted));
    ASSERT_EQ(liftLine.unitCount(), 1);
    ASSERT_TRUE(unitOf(*runway)->isMoving());
    ASSERT_TRUE(unitOf(*static_cast<Node*>(frame->findChild("Converter")))->isFinished());
    ASSERT_EQ(runText("print .Model.Unloader.IsLoading\nprint .Model.Belt.Occupied\n"
                      "print .Model.Loader.IsLoading\nprint .Model.Loader.Occupied"),
              (std::vector<std::string>{"true", "true", "true", "true"}));
    ASSERT_EQ(runText(".Model.createAttr(\"Turner\", \"object\")\n"), std::vector<std::string>{});
    ASSERT_EQ(Request("Turner").object(&worker(0)).assign(*frame).getErrorNumber(), 0u);
    ASSERT_NE(servedBy(worker(0)), nullptr) << "the lathe works with the turner";
    // The rows that move a unit away come last.
    expectPrinted({
        {".Model.Turnplate.Cont.move(.Model.Drain)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.TurnTable.Cont.move(.Model.SpareDrain)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.Robot.Cont.move(.Model.SpareDrain)",
         "error: Moving a part from a rotating station is not allowed."},
        // The robot still puts the part down: the belt holds it for the robot.
        {".Model.Belt.Cont.move(.Model.Shelf)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.Loader.Cont.move(.Model.LoaderDrain)",
         "error: Moving a part from a rotating station is not allowed."},
        // Turning at the converting point.
        {".Model.Lift.Cont.move(.Model.SpareDrain)", notFinishedOnConverter},
        // On its way to the exit.
        {".Model.Runway.Cont.move(.Model.SpareDrain)", notFinishedOnConverter},
        {".Model.Runway.Cont.move(.Model.SpareDrain, 0)", notFinishedOnConverter},
        {".Model.Converter.Cont.move(1)",
         "error: An MU on a converter cannot be moved to a successor defined by an index."},
        {".Model.Converter.Cont.insert(1)",
         "error: An MU on a converter cannot be moved to a successor defined by an index."},
        {".Model.Buffer.Cont.move(.Model.Buffer)",
         "error: Cannot move MU from a buffer to the same buffer."},
        {".Model.Buffer.Cont.insert(.Model.Buffer)",
         "error: Cannot move MU from a buffer to the same buffer."},
        {".Model.Assembly.MUtoBeDeleted(1).move(.Model.Drain)",
         "error: When you select the Assembly mode, Delete MUs in '.Model.Assembly', you cannot "
         "move the mounting parts via Korscript."},
        {".Model.Assembly.MUtoBeDeleted(1).insert(.Model.Drain)",
         "error: When you select the Assembly mode, Delete MUs in '.Model.Assembly', you cannot "
         "move the mounting parts via Korscript."},
        {".Model.Buffer.Cont.move(.Model.Assembly)",
         "error: MUs can only move to the Assembly station .Model.Assembly via a Connector."},
        // Checked before the position.
        {".Model.Buffer.Cont.move(.Model.Assembly, -1)",
         "error: MUs can only move to the Assembly station .Model.Assembly via a Connector."},
        {".Model.Hold.Cont.move(.Model.Turner)",
         "error: Moving a part to a mediated worker is not allowed."},
        {".Model.Hold.Cont.insert(.Model.Turner)",
         "error: Moving a part to a mediated worker is not allowed."},
        // A station that takes its parts by name takes them from anywhere, here none while it
        // holds no main part.
        {".Model.Buffer.Cont.move(.Model.PartsByName)", "false"},
        {".Model.Turnplate.Cont.insert(.Model.Drain)", "true"},
        // The plate's unit stays in the drain up to its move step at this time: the drain takes
        // no other one meanwhile.
        {".Model.Buffer.Cont.insert(.Model.Drain)", "false"},
        // The buffer holds no unit back from a method, though it has not crossed the buffer yet.
        {".Model.Buffer.Cont.insert(.Model.SpareDrain)", "true"},
        {".Model.Buffer.Occupied", "false"},
        {".Model.Lift.Cont.insert(.Model.LiftEnd)", "true"},
        {".Model.Runway.Cont.transfer(.Model.RunwayEnd)", "true"},
        // At its exit the converter's part is finished.
        {".Model.Converter.Cont.move(.Model.Shelf)", "true"},
        {".Model.Shelf.Occupied", "true"},
    });
    // The robot let the part go at 8, its unloading done: the part runs along the belt, the
    // robot's no more.
    runOn(9);
    expectPrinted({
        {".Model.Unloader.IsLoading", "false"},
        {".Model.Belt.Cont.move(.Model.BeltDrain)", "true"},
    });
}

// The assembly station deletes its mounting parts, not its main part: a method may move that.
TEST_F(MethodMoveModelTest, AMethodMovesTheMainPartOfAnAssemblyStationThatDeletesItsParts) {
    run(4);
    const std::pair<const char*, const char*> cases[] = {
        {".Model.Assembly.Cont = .Model.Assembly.MUtoBeDeleted(1)", "false"},
        {".Model.Assembly.Cont.insert(.Model.SpareDrain)", "true"},
        {".Model.SpareDrain.Occupied", "true"},
    };
    for (auto [call, answer] : cases) {
        const std::vector<std::string> printed = runText(std::string("print ") + call);
        ASSERT_FALSE(printed.empty()) << call;
        EXPECT_EQ(printed.back(), answer) << call;
    }
}

// Without a destination, a unit of a station whose units workers carry away asks for a worker
// at once, before its processing has ended; elsewhere the call answers false.
TEST_F(MethodMoveModelTest, AMethodMoveWithoutDestinationAsksForAWorker) {
    run(4);
    MatToken* waiting = MatCarrier::carrierOf(carry)->getElement()->unitAt(0);
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(servedBy(worker(1)), nullptr);
    for (const char* call : {".Model.Hold.Cont.move()", ".Model.Carry.Cont.move()"}) {
        const std::vector<std::string> printed = runText(std::string("print ") + call);
        ASSERT_FALSE(printed.empty()) << call;
        EXPECT_EQ(printed.back(), "false") << call;
    }
    EXPECT_EQ(servedBy(worker(1)), waiting);
}

// Watches a unit's member and counts the changes it is told of once the unit is deleted.
class ChangeAfterDeletion : public Object {
public:
    ChangeAfterDeletion(MatToken& unit, const char* member) : unit_(unit) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        EXPECT_NE(unit.addObserver(entry, this, name.getEntry()), nullptr) << member;
    }
    ~ChangeAfterDeletion() override {
        if (!gone_)
            unit_.removeObserver(this, 0);
    }
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        if (message == ObserverList::subjectGone)
            gone_ = true;
        else if (message == ObserverList::valueChanged && unit_.hasFlag(NwObj::flagDeleted))
            ++count;
    }

    int count = 0;

private:
    MatToken& unit_;
    bool gone_ = false;
};

// A method's unit leaves a free drain without the drain's processing time, by every way in:
// brought in by `move` or `transfer` it is booked and deleted as it enters; put in by `insert`
// it is finished there, and its move step at the same time ends in the drain's exit, which
// books and deletes it.
TEST_F(MethodMoveModelTest, AUnitAMethodBringsIntoAFreeDrainIsDeletedAtTheSameTime) {
    struct Case {
        const char* unit;
        const char* method;
        // Drain.Occupied right after the call.
        const char* occupiedAtOnce;
    };
    const Case cases[] = {
        {"Buffer", "move", "false"},
        {"Buffer", "transfer", "false"},
        {"Buffer", "insert", "true"},
        // Taken off the plate as it turns.
        {"Turnplate", "insert", "true"},
    };
    // Each run starts without the unit a run before may have left in the drain.
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    const bool wasEnabled = EventCtl::plainMovesEnabled();
    for (const bool plainMoves : {true, false}) {
        EventCtl::setPlainMovesEnabled(plainMoves);
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.unit) + " " + c.method + (plainMoves ? "" : ", general way");
            run(4);
            const std::size_t deleted = log.deleted.size();
            MatToken* unit =
                MatCarrier::carrierOf(frame->findChild(c.unit))->getElement()->unitAt(0);
            if (!unit) {
                ADD_FAILURE() << what << ": no unit to move";
                continue;
            }
            ChangeAfterDeletion waiting(*unit, "Waiting");
            const std::string call = std::string(".Model.") + c.unit + ".Cont." + c.method;
            EXPECT_EQ(runText("print " + call + "(.Model.Drain)").back(), "true") << what;
            EXPECT_EQ(runText("print .Model.Drain.Occupied").back(), c.occupiedAtOnce) << what;
            runOn(5);
            EXPECT_EQ(runText("print .Model.Drain.Occupied").back(), "false") << what;
            EXPECT_EQ(log.deleted.size(), deleted + 1) << what;
            EXPECT_EQ(log.deleted.size() > deleted ? log.deleted.back() : -1, 4) << what;
            EXPECT_EQ(waiting.count, 0) << what << ": deleted, the unit waits for nothing";
            EXPECT_EQ(runText("print .Model.Drain.StatDeleted\nprint .Model.Drain.StatNumOut"),
                      (std::vector<std::string>{"1", "1"}))
                << what;
        }
    }
    EventCtl::setPlainMovesEnabled(wasEnabled);
}

// A unit that lies on a drain as a run starts steps there at once: the drain books and deletes
// it at the start.
TEST_F(MethodMoveModelTest, AUnitOnADrainAsTheRunStartsIsDeletedAtItsFirstStep) {
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, false);
    reset();
    runText(".Part.create(.Model.Drain)");
    ASSERT_EQ(runText("print .Model.Drain.Occupied").back(), "true");
    run(1);
    EXPECT_EQ(runText("print .Model.Drain.Occupied").back(), "false");
    EXPECT_EQ(log.deleted, std::vector<double>{0});
    EXPECT_EQ(runText("print .Model.Drain.StatDeleted").back(), "1");
}

// A unit at rest at the locked exit of a station whose units workers carry away is put onto the
// free carrier at once, and the call says so.
TEST_F(MethodMoveModelTest, AMethodMoveWithoutDestinationAnswersWhetherAWorkerTookTheUnit) {
    ASSERT_EQ(Request("ExitLocked").boolean(true).assign(*carry->getCarrier()).getErrorNumber(),
              0u);
    run(150);
    MatToken* waiting = unitOf(*carry);
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(servedBy(worker(1)), nullptr);
    expectPrinted({{".Model.Carry.Cont.move()", "true"}});
    EXPECT_EQ(waiting->containerNode(), &worker(1));
}

// A successor index whose connector leads to the entrance of a frame that holds its way for
// another object names no node now: the unit stops at its exit, waits at the entrance and goes
// in once the way is free. An index without a connector names no destination.
TEST_F(MethodMoveModelTest, AMethodMoveToAnIndexWithoutNodeWaitsForThatSuccessor) {
    run(4);
    MatToken* waiting = unitOf(*gate);
    ASSERT_NE(waiting, nullptr);
    entrance->addBlocked(spareDrain);
    expectPrinted({
        {".Model.Gate.Cont.move(0)", notADestination},
        {".Model.Gate.Cont.move(2)", notADestination},
        {".Model.Gate.Cont.move(1)", "false"},
        {".Model.Gate.Cont.BlockingStarttime", "4.0000"},
    });
    EXPECT_TRUE(waiting->hasRegistrations());
    EXPECT_EQ(unitOf(*gate), waiting) << "it waits at the exit";
    entrance->releaseBlocked(spareDrain);
    runOn(10);
    EXPECT_EQ(unitOf(*gate), nullptr);
    EXPECT_EQ(takenBy(*inside[0]) + takenBy(*inside[1]), 1);
}

// Only move takes a list of destinations: the first that takes the unit at once gets it. When
// none does, the unit stops at its exit, registered at each of them, and goes to the first that
// wakes it; an empty list leaves it waiting from now on.
TEST_F(MethodMoveModelTest, AMethodMoveToAListOfDestinationsTakesTheFirstThatTakesTheUnit) {
    run(4);
    // The entries go in through a variable of the list's kind.
    const auto list = [](const char* kind, std::initializer_list<const char*> entries) {
        std::string text =
            std::string("var l: list[") + kind + "]\nl.create\nvar e: " + kind + "\n";
        for (const char* entry : entries)
            text += std::string("e := ") + entry + "\nl.append(e)\n";
        return text;
    };
    const std::string busyAndSpare = list("object", {".Model.Drain", ".Model.SpareDrain"});
    const std::string idle = list("object", {".Model.Lathe", ".Model.Gate"});
    MatToken* waiting = unitOf(*buffer);
    ASSERT_NE(waiting, nullptr);
    expectPrinted({
        // The drain is busy with the plate's unit from now on.
        {".Model.Turnplate.Cont.insert(.Model.Drain)", "true"},
        {".Model.Buffer.Cont.insert(l)", notADestination, busyAndSpare},
        {".Model.Buffer.Cont.transfer(l)", notADestination, busyAndSpare},
        {".Model.Buffer.Cont.move(l)", notADestination, list("integer", {"1"})},
        {".Model.Buffer.Cont.move(l)", notADestination, list("string", {"\"Drain\""})},
        {".Model.Buffer.Cont.move(l)", "error: Cannot transfer MU onto itself or its own content.",
         list("object", {".Model.Drain", ".Model.Buffer.Cont"})},
        {".Model.Buffer.Cont.move(l)", "false", list("object", {})},
        {".Model.Buffer.Cont.BlockingStarttime", "4.0000"},
        // Neither takes the unit, and it may not leave its station by move yet.
        {".Model.Runway.Cont.move(l)", notFinishedOnConverter, idle},
        {".Model.Loader.Cont.move(l)",
         "error: Moving a part from a rotating station is not allowed.", idle},
        {".Model.Buffer.Cont.move(l)", "false", idle},
        {".Model.Hold.Cont.move(l)", "true", busyAndSpare},
    });
    EXPECT_TRUE(waiting->hasRegistrations());
    EXPECT_EQ(takenBy(*spareDrain), 1);
    runOn(110);
    EXPECT_EQ(unitOf(*buffer), nullptr);
    EXPECT_EQ(takenBy(*gate), 2);
}

// A unit that a conveyor carries backwards leaves by the conveyor's entrance: an index names the
// predecessor there, for each of the methods, and one beyond the predecessors names no
// destination, whatever the successors.
TEST_F(MethodMoveModelTest, AMethodMoveToAnIndexAgainstTheUnitsDirectionTakesThatPredecessor) {
    auto* back = add<Line>("Back");
    auto& belt = static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(back)->getElement());
    ASSERT_EQ(
        Request("Length").number(10, TransientObject::kindLength).assign(belt).getErrorNumber(),
        0u);
    // The belt carries the parts made at 0, 2 and 4 s forwards up to 6 s, then backwards.
    connect(addSource("Feed", 2, 3), back);
    for (const char* name : {"BehindA", "BehindB", "BehindC"}) {
        auto* behind = add<Place>(name);
        static_cast<SingleCarrier&>(*behind->getCarrier()).procTime().setConstant(100);
        connect(behind, back);
    }
    for (const char* name : {"AheadA", "AheadB", "AheadC", "AheadD", "AheadE"})
        connect(back, add<Drain>(name));
    run(6);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(belt).getErrorNumber(), 0u);
    runOn(6.5);
    ASSERT_EQ(belt.unitCount(), 3);
    ASSERT_TRUE(belt.movesBackwards());
    expectPrinted({
        {".Model.Back.Cont.move(0)", notADestination},
        {".Model.Back.Cont.move(5)", notADestination},
        // The source takes no unit.
        {".Model.Back.Cont.move(1)", "false"},
        {".Model.Back.Cont.move(2)", "true"},
        {".Model.Back.Cont.transfer(3)", "true"},
        {".Model.Back.Cont.insert(4)", "true"},
        {".Model.BehindA.Occupied and .Model.BehindB.Occupied and .Model.BehindC.Occupied", "true"},
        {".Model.AheadA.StatNumIn + .Model.AheadB.StatNumIn + .Model.AheadC.StatNumIn + "
         ".Model.AheadD.StatNumIn + .Model.AheadE.StatNumIn",
         "0"},
    });
}

// On a lane of a two-lane track an index numbers the lane's own ways out, at the end it drives
// towards: Lanes' lane B leaves at the start point, to StartDrain, to Onward over a connector
// that brings it onto lane A there, to Beyond over one that keeps it on lane B, and to the
// entrance of an empty frame, which leads nowhere; EndDrain, at the end point, is lane A's. Against
// a conveyor's direction an index whose predecessor is the exit of a frame with nothing before it
// names no node either: the unit waits at its exit as it does forwards.
TEST_F(MethodMoveModelTest, AMethodMoveToAnIndexTakesTheWayOutThatTheLaneOrTheDirectionNumbers) {
    auto* driver = new DrivingPart(nullptr, NwObj::modeDerive);
    driver->setName("Driver", 4);
    ASSERT_TRUE(root->adopt(driver, false));
    NwSource* feed = addSource("LaneFeed", 1000, 1);
    feed->path().assignObject(driver);
    const auto laneLengths = [](std::initializer_list<Nw2Way*> tracks) {
        for (Nw2Way* track : tracks)
            for (PE_PassiveLane* lane :
                 {&track->twinCarrier()->laneA(), &track->twinCarrier()->laneB()})
                EXPECT_EQ(Request("Length")
                              .number(10, TransientObject::kindLength)
                              .assign(*lane)
                              .getErrorNumber(),
                          0u);
    };
    auto* lanes = add<Nw2Way>("Lanes");
    auto* onward = add<Nw2Way>("Onward");
    auto* beyond = add<Nw2Way>("Beyond");
    laneLengths({lanes, onward, beyond});
    NwArc* in = connect(feed, lanes);
    ASSERT_NE(in, nullptr);
    in->setEndFlag(NwArc::flipSucc, true);
    connect(lanes, add<Drain>("EndDrain"));
    auto* empty = add<Network>("Empty");
    auto* nowhere = namedBlock<Interface>("Nowhere");
    ASSERT_TRUE(empty->insertChild(nowhere, false));
    const std::pair<NwObj*, bool> startPointWays[] = {
        {add<Drain>("StartDrain"), false}, {onward, false}, {beyond, true}, {nowhere, false}};
    for (auto [to, keepsLane] : startPointWays) {
        NwArc* out = connect(lanes, to);
        ASSERT_NE(out, nullptr);
        out->setEndFlag(NwArc::flipPred, true);
        out->setEndFlag(NwArc::flipSucc, keepsLane);
    }
    struct Case {
        const char* index;
        const char* answer;
        // Printed after the call: where the unit went, or since when it waits.
        const char* after;
        const char* afterPrinted;
    };
    const Case cases[] = {
        {"1", "true", ".Model.StartDrain.StatNumIn", "1"},
        {"2", "true", ".Model.Onward.A.NumMU", "1"},
        {"3", "true", ".Model.Beyond.B.NumMU", "1"},
        {"4", "false", ".Model.Lanes.B.MU(1).BlockingStarttime", "4.0000"},
        {"5", notADestination, ".Model.Lanes.B.NumMU", "1"},
    };
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    for (const Case& c : cases) {
        run(4);
        ASSERT_EQ(lanes->twinCarrier()->laneB().unitCount(), 1) << c.index;
        expectPrinted({{std::string(".Model.Lanes.B.MU(1).move(") + c.index + ")", c.answer},
                       {c.after, c.afterPrinted}});
    }
    // Turned backwards on lane A of Reverse, a vehicle leaves at the start point, where the
    // first way out is Siding, onto its lane B; the first of the track's predecessors, Yard,
    // takes no unit.
    auto* truck = new Vehicle(nullptr, NwObj::modeNewClass);
    truck->setName("Truck", 11);
    ASSERT_TRUE(root->adopt(truck, false));
    NwSource* yard = addSource("Yard", 1000, 1);
    yard->path().assignObject(truck);
    auto* reverse = add<Nw2Way>("Reverse");
    auto* siding = add<Nw2Way>("Siding");
    laneLengths({reverse, siding});
    connect(yard, reverse);
    NwArc* toSiding = connect(reverse, siding);
    ASSERT_NE(toSiding, nullptr);
    toSiding->setEndFlag(NwArc::flipPred, true);
    run(4);
    MatToken* vehicle = reverse->twinCarrier()->laneA().unitAt(0);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_FALSE(vehicle->movesForward());
    expectPrinted({{".Model.Reverse.A.MU(1).move(1)", "true"}});
    // The vehicle's front is there now; the rest follows as it drives.
    EXPECT_EQ(vehicle->leadingSegment()->element, &siding->twinCarrier()->laneB());
    auto* back = add<Line>("Back");
    auto& belt = static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(back)->getElement());
    ASSERT_EQ(
        Request("Length").number(10, TransientObject::kindLength).assign(belt).getErrorNumber(),
        0u);
    connect(addSource("Feed", 2, 3), back);
    auto* outlet = add<Network>("Outlet");
    auto* exit = namedBlock<Interface>("Exit");
    ASSERT_TRUE(outlet->insertChild(exit, false));
    ASSERT_NE(connect(exit, back), nullptr);
    connect(back, add<Drain>("Ahead"));
    run(6);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(belt).getErrorNumber(), 0u);
    runOn(6.5);
    ASSERT_TRUE(belt.movesBackwards());
    expectPrinted({
        {".Model.Back.Cont.move(2)", "false"},
        {".Model.Back.Cont.BlockingStarttime", "6.5000"},
        {".Model.Back.NumMU", "3"},
    });
}

} // namespace
