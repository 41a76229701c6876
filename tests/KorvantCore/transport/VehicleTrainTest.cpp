// Tugger trains in a running model: transporters stand nose to tail on a track, the first at its
// target; coupled behind it as a tractor they drive off, turn, stop and fail with it, follow it
// at a fork, and split off they stand. Couplings are saved, and damaged ones are mended on
// reading.
#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class VehicleTrainTest : public ModelTest {
protected:
    // Source (three transporters 5 s apart, or `count`) -> track "T" (20 m) -> place "Unload"
    // (5 s) -> drain. The first stops at 15 from t = 15, the others run up behind it: the
    // second's front at 14 from 19, the third's at 13 from 23, a fourth's at 12 from 27. The
    // model stands when the last has run up.
    // With `fork`, "T" leads to the tracks "A" and "B" (10 m each, then a drain) in place of
    // Unload; the track sends its units to them in turn. `shortTracks` come in between.
    void buildAndRunUp(double startDelay, int count = 3, bool fork = false) {
        transporter = new Vehicle(nullptr, NwObj::modeNewClass);
        transporter->setName("Transporter", 11);
        root->adopt(transporter, false);
        auto* source = add<NwSource>("Source");
        track = add<NW_Way>("T");
        unload = add<Place>("Unload");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(transporter);
        source->setNumber(count);
        source->interval().setConstant(5);
        static_cast<SingleCarrier*>(unload->getCarrier())->procTime().setConstant(5);
        if (sideTrack) {
            side = add<NW_Way>("X");
            connect(side, track);
            ASSERT_EQ(Request("Length")
                          .number(10, TransientObject::kindLength)
                          .assign(*MatCarrier::carrierOf(side)->getElement())
                          .getErrorNumber(),
                      0u);
        }
        connect(source, track);
        NW_Way* last = track;
        for (std::size_t i = 0; i < shortTracks.size(); ++i) {
            const std::string name = "S" + std::to_string(i + 1);
            auto* piece = add<NW_Way>(name.c_str());
            ASSERT_EQ(TransporterModel::setLength(*piece, shortTracks[i]), 0u) << name;
            connect(last, piece);
            last = piece;
        }
        if (fork) {
            for (const char* name : {"A", "B"}) {
                auto* branch = add<NW_Way>(name);
                branches.push_back(branch);
                connect(last, branch);
                connect(branch, drain);
                ASSERT_EQ(Request("Length")
                              .number(10, TransientObject::kindLength)
                              .assign(*MatCarrier::carrierOf(branch)->getElement())
                              .getErrorNumber(),
                          0u);
            }
        } else {
            connect(last, unload);
            connect(unload, drain);
        }
        ASSERT_EQ(Request("Length")
                      .number(20, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(track)->getElement())
                      .getErrorNumber(),
                  0u);
        ASSERT_EQ(Request("StartDelayDuration")
                      .number(startDelay, TransientObject::kindTime)
                      .assign(*transporter)
                      .getErrorNumber(),
                  0u);
        if (beforeRun)
            beforeRun();
        run(1);
        ASSERT_NE(vehicle(1), nullptr);
        ASSERT_TRUE(vehicle(1)->setTargetPosition(15));
        runOn(30);
        // The last to run up stands 5 s after the one before it.
        ASSERT_EQ(controller->now(), 23 + 4 * (count - 3));
        for (int number = 2; number <= count; ++number)
            ASSERT_NE(vehicle(number), nullptr) << number;
    }
    // Runs on to the end; for each event handled, its trace line and then, after "->", the
    // events pending once it was handled, in their order, each as its time, type code and
    // receiver (dead ones left out).
    std::vector<std::string> eventsOnTo(double end) {
        std::vector<std::string> pending;
        const std::vector<std::string> trace =
            runOn(end, [&] { pending.push_back(pendingEvents()); });
        std::vector<std::string> events;
        for (std::size_t i = 0; i < trace.size() && i < pending.size(); ++i) {
            const std::size_t first = trace[i].find_first_not_of(' ');
            events.push_back(trace[i].substr(first == std::string::npos ? 0 : first) + " -> " +
                             pending[i]);
        }
        return events;
    }
    // The events pending now, as eventsOnTo shows them.
    std::string pendingEvents() const {
        std::string line;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            const auto* receiver =
                dynamic_cast<const TolvaneObject*>(record.receiver->getOLObject());
            if (!receiver)
                return;
            char time[32];
            std::snprintf(time, sizeof time, "%g", record.time);
            line += std::string(line.empty() ? "" : ", ") + time + " " +
                    std::to_string(record.type) + " " + receiver->getPath().value_or("");
        });
        return line;
    }
    Vehicle* vehicle(int number) const {
        return static_cast<Vehicle*>(transporter->findInstance(number));
    }
    // The first made the tractor, the second hitched behind it without naming it, the third
    // behind the second by name.
    void coupleAll() {
        ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
        Request hitch("hitchFront");
        const TransientObject& hitched = hitch.call(*vehicle(2));
        ASSERT_EQ(hitched.getErrorNumber(), 0u);
        EXPECT_TRUE(hitched.getBoolean());
        ASSERT_EQ(Request("hitchFront").object(vehicle(2)).call(*vehicle(3)).getErrorNumber(), 0u);
    }
    double frontOf(int number) {
        Vehicle* unit = vehicle(number);
        unit->updatePosition(*controller, false);
        return unit->leadingSegment()->pos;
    }
    // A vehicle's end in its driving direction (leading) or the other one: the element it lies
    // on and its position there.
    std::pair<const ProdElement*, double> endOf(Vehicle& unit, bool leading) {
        unit.updatePosition(*controller, false);
        const PosSeg* first = unit.firstSegment();
        const bool front = leading != unit.movingBackwards();
        const PosSeg& segment = front ? *first : *first->lastOfUnit();
        return {segment.element, front ? segment.pos : segment.rearCoordinate()};
    }
    // The wagon's leading end is where the trailing end of the member it drives after is: at the
    // same place of one element, or at the end of its own where that one's begins on the next
    // element of its way. Empty also for the head of the train.
    std::string leadingEndApart(int number) {
        Vehicle& wagon = *vehicle(number);
        const bool back = wagon.movingBackwards();
        Vehicle* followed = back ? wagon.rearVehicle() : wagon.frontVehicle();
        if (!followed)
            return {};
        const auto [element, at] = endOf(wagon, true);
        const auto [followedElement, followedAt] = endOf(*followed, false);
        auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
        Node* own = element->stationNode();
        Node* next = followedElement->stationNode();
        const bool together = element == followedElement
                                  ? near(at, followedAt)
                                  : near(at, back ? 0 : element->length()) &&
                                        near(followedAt, back ? followedElement->length() : 0) &&
                                        (back ? next->findSuccessorArcLeadingTo(own)
                                              : own->findSuccessorArcLeadingTo(next)) != nullptr;
        if (together)
            return {};
        return "wagon " + std::to_string(number) + " at " + std::to_string(at) + " on " +
               own->getName() + ", its neighbour's end at " + std::to_string(followedAt) + " on " +
               next->getName();
    }
    // Each coupling of the member names it back from the other side.
    std::string couplingApart(int number) {
        Vehicle& member = *vehicle(number);
        const Vehicle* front = member.frontVehicle();
        const Vehicle* rear = member.rearVehicle();
        if ((!front || front->rearVehicle() == &member) &&
            (!rear || rear->frontVehicle() == &member))
            return {};
        return "member " + std::to_string(number) + " not coupled both ways";
    }
    // When each transporter's front reached the end of the track, from the trace.
    static std::string arrival(const std::vector<std::string>& trace, int number) {
        const std::string unit = ".Transporter:" + std::to_string(number) + " (.Model.T)";
        for (const std::string& line : trace)
            if (line.find("Arrival") != std::string::npos && line.find(unit) != std::string::npos)
                return line;
        return {};
    }

    Vehicle* transporter = nullptr;
    NW_Way* track = nullptr;
    Place* unload = nullptr;
    // Before the source, a track "X" (10 m) leads into "T" as well.
    bool sideTrack = false;
    NW_Way* side = nullptr;
    // With a fork: "A", "B".
    std::vector<NW_Way*> branches;
    // Tracks "S1", "S2", ... of these lengths lie between "T" and what follows it.
    std::vector<double> shortTracks;
    // Sets up the transporters' class before the run.
    std::function<void()> beforeRun;
};

TEST_F(VehicleTrainTest, TransportersStandingNoseToTailCoupleIntoATrainBehindTheTractor) {
    buildAndRunUp(0);
    coupleAll();
    Vehicle* first = vehicle(1);
    Vehicle* second = vehicle(2);
    Vehicle* third = vehicle(3);
    struct Links {
        Vehicle* unit;
        Vehicle* front;
        Vehicle* rear;
        int state;
    };
    for (const Links& links : {Links{first, nullptr, second, 1}, Links{second, first, third, 3},
                               Links{third, second, nullptr, 2}}) {
        EXPECT_EQ(Request("getFrontWagon").call(*links.unit).getObjectIfObject(), links.front);
        EXPECT_EQ(Request("getRearWagon").call(*links.unit).getObjectIfObject(), links.rear);
        EXPECT_EQ(Request("getTractor").call(*links.unit).getObjectIfObject(), first);
        EXPECT_EQ(links.unit->couplingState(), links.state);
    }
    // The wagons took the tractor's stop at its target.
    EXPECT_TRUE(Request("Stopped").call(*third).getBoolean());
    EXPECT_EQ(first->trainHead(), first);
    EXPECT_EQ(third->trainHead(), first);
}

// Only the tractor's motion settings can be changed; the wagons refuse each with the message
// of the setting, and keep their values.
TEST_F(VehicleTrainTest, AWagonRefusesTheSettingsOnlyItsTractorMayChange) {
    buildAndRunUp(0);
    coupleAll();
    Vehicle* wagon = vehicle(3);
    struct Case {
        const char* member;
        TransientObject::Kind kind;
        double value;
        std::uint32_t message;
    };
    for (const Case& c : {Case{"Speed", TransientObject::kindSpeed, 2, 8102},
                          Case{"Acceleration", TransientObject::kindAcceleration, 2, 8647},
                          Case{"Deceleration", TransientObject::kindAcceleration, 2, 9220},
                          Case{"TargetDistance", TransientObject::kindReal, 2, 9770}}) {
        EXPECT_EQ(Request(c.member).number(c.value, c.kind).assign(*wagon).getErrorNumber(),
                  c.message)
            << c.member;
        EXPECT_EQ(Request(c.member).call(*wagon).numericValue(),
                  std::string(c.member) == "TargetDistance" ? -1 : 1)
            << c.member;
    }
    for (const char* member : {"Backwards", "AccelerationEnabled", "Stopped"}) {
        const std::uint32_t message = std::string(member) == "Backwards"             ? 8103u
                                      : std::string(member) == "AccelerationEnabled" ? 9575u
                                                                                     : 8534u;
        EXPECT_EQ(Request(member)
                      .boolean(!Request(member).call(*wagon).getBoolean())
                      .assign(*wagon)
                      .getErrorNumber(),
                  message)
            << member;
    }
    EXPECT_EQ(Request("stop").call(*wagon).getErrorNumber(), 8534u);
    // The tractor's speed is the train's.
    ASSERT_EQ(
        Request("Speed").number(2, TransientObject::kindSpeed).assign(*vehicle(1)).getErrorNumber(),
        0u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(vehicle(number)->speed(), 2) << number;
    // Each wagon holds the train's speed as its own value.
    Request wagonSpeed("Speed");
    EXPECT_EQ(wagonSpeed.call(*wagon).numericValue(), 2);
    EXPECT_EQ(wagonSpeed.access().ownership, 1);
}

// A new set speed, as the vehicle's dialog applies it: a wagon refuses it with the message that
// only the tractor's speed can be set and keeps its speed; the tractor's goes to every member,
// and a negative one is refused.
TEST_F(VehicleTrainTest, OnlyTheTractorTakesANewSetSpeed) {
    buildAndRunUp(0);
    coupleAll();
    const std::uint32_t refused = vehicle(3)->changeSetSpeed(2);
    EXPECT_EQ(refused, 8102u);
    EXPECT_STRNE(loadResourceStringUtf8(refused), "");
    EXPECT_EQ(vehicle(3)->speed(), 1);
    EXPECT_EQ(vehicle(1)->changeSetSpeed(-2), 8619u);
    EXPECT_EQ(vehicle(1)->speed(), 1);
    EXPECT_EQ(vehicle(1)->changeSetSpeed(2), 0u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->speed(), 2) << number;
    }
}

// With a distance of 2 and a distance control, the second and the third fall below their
// distance to the one ahead while they run up. Coupled behind the first they measure no more:
// their states are cleared at once, and the control is not called for them again.
TEST_F(VehicleTrainTest, VehiclesBelowTheirDistanceForgetItOnceCoupledBehindTheHead) {
    beforeRun = [this] {
        ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"),
                  std::vector<std::string>{});
        TestMethod* close = method(frame, "Close");
        close->core().setSource(".Model.calls := .Model.calls + 1\n");
        ASSERT_EQ(Request("DistanceCtrl").object(close).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(Request("Distance")
                      .number(2, TransientObject::kindLength)
                      .assign(*transporter)
                      .getErrorNumber(),
                  0u);
    };
    buildAndRunUp(0);
    Interpreter::runPending();
    ASSERT_EQ(Request("calls").call(*frame).getInteger(), 2);
    for (int number = 2; number <= 3; ++number) {
        ASSERT_EQ(Request("DistanceIsBelowLimit").call(*vehicle(number)).getObjectIfObject(),
                  vehicle(number - 1))
            << number;
    }
    coupleAll();
    for (int number = 2; number <= 3; ++number) {
        EXPECT_FALSE(vehicle(number)->hasVehicleFlag(Vehicle::distanceIsBelow)) << number;
        EXPECT_EQ(Request("DistanceIsBelowLimit").call(*vehicle(number)).getObjectIfObject(),
                  nullptr)
            << number;
    }
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(40);
    Interpreter::runPending();
    EXPECT_EQ(Request("calls").call(*frame).getInteger(), 2);
}

// Let go at 23, the train drives off as one: the wagons move with the tractor at once instead
// of waiting their start delay of 3 s behind it. The tractor reaches the end of the track at 28;
// Unload is no track, so the train stops there, whole, with its wagons close behind.
TEST_F(VehicleTrainTest, ATractorPullsItsWagonsAlongTheTrackWithoutTheirStartDelay) {
    buildAndRunUp(3);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(26);
    EXPECT_NEAR(frontOf(1), 18, 1e-9);
    EXPECT_NEAR(frontOf(2), 17, 1e-9);
    EXPECT_NEAR(frontOf(3), 16, 1e-9);
    const std::vector<std::string> trace = runOn(60);
    EXPECT_NE(arrival(trace, 1).find("28.0000"), std::string::npos)
        << testing::PrintToString(trace);
    EXPECT_EQ(arrival(trace, 2), "") << testing::PrintToString(trace);
    EXPECT_EQ(arrival(trace, 3), "") << testing::PrintToString(trace);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_NE(vehicle(number), nullptr) << number;
        EXPECT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 21 - number, 1e-9) << number;
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
    }
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
}

// A tractor that drives off behind a transporter after its start delay takes its wagons along at
// once: released at 27, the first drives into Unload at 32; the tractor behind it starts at 30
// and reaches the end of the track at 36, where it stops for good, Unload being no track. Its
// wagon, close behind it all the way, stands with its front at 19 from then. Waiting its own
// delay behind the tractor it would start at 33 and be at 16 at 36.
TEST_F(VehicleTrainTest, AWagonDrivesOffWithItsTractorWithoutItsOwnStartDelay) {
    buildAndRunUp(3, 4);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle(2)->frontVehicle(), nullptr);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    const std::vector<std::string> trace = runOn(60);
    EXPECT_NE(arrival(trace, 2).find("36.0000"), std::string::npos)
        << testing::PrintToString(trace);
    EXPECT_EQ(arrival(trace, 3), "") << testing::PrintToString(trace);
    EXPECT_EQ(vehicle(2)->stationNode(), track);
    EXPECT_NEAR(frontOf(2), 20, 1e-9);
    EXPECT_NEAR(frontOf(3), 19, 1e-9);
}

// With acceleration switched on at the tractor, the whole train speeds up together: from
// standing at 23 at 1 m/s² it reaches its speed of 1 m/s after 0.5 m at 24, so at 26 each
// front is 2.5 m further on.
TEST_F(VehicleTrainTest, AnAcceleratingTractorTakesItsWagonsAlongAtItsPace) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    for (int number = 2; number <= 3; ++number)
        EXPECT_TRUE(vehicle(number)->hasVehicleFlag(Vehicle::accEnabled)) << number;
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(26);
    EXPECT_NEAR(frontOf(1), 17.5, 1e-9);
    EXPECT_NEAR(frontOf(2), 16.5, 1e-9);
    EXPECT_NEAR(frontOf(3), 15.5, 1e-9);
}

// A failed member holds the whole train: the last wagon fails for 3 s at 25, and the train stands
// until 28, then drives on. With the tractor failed for longer, the train stays when the wagon is
// repaired.
class FailedTrainTest : public VehicleTrainTest, public testing::WithParamInterface<bool> {};

TEST_P(FailedTrainTest, AFailedMemberHoldsTheWholeTrain) {
    const bool tractorFailed = GetParam();
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(controller->now(), 25);
    ASSERT_NEAR(frontOf(1), 17, 1e-9);
    auto fail = [&](int number, double duration) {
        ASSERT_EQ(Request("startFailure")
                      .number(duration, TransientObject::kindTime)
                      .call(*vehicle(number))
                      .getErrorNumber(),
                  0u);
    };
    fail(3, 3);
    if (tractorFailed)
        fail(1, 10);
    EXPECT_EQ(vehicle(2)->desiredSpeed(), 0);
    runOn(27);
    EXPECT_NEAR(frontOf(1), 17, 1e-9);
    EXPECT_NEAR(frontOf(2), 16, 1e-9);
    EXPECT_NEAR(frontOf(3), 15, 1e-9);
    runOn(30);
    const double on = tractorFailed ? 0 : 2;
    EXPECT_NEAR(frontOf(1), 17 + on, 1e-9);
    EXPECT_NEAR(frontOf(2), 16 + on, 1e-9);
    EXPECT_NEAR(frontOf(3), 15 + on, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TractorFailed, FailedTrainTest, testing::Bool());

// A wagon's paused loading bay holds the whole train: paused from 25 to 27, every member stands,
// and after the pause the train drives on as one.
TEST_F(VehicleTrainTest, APausedWagonHoldsTheWholeTrain) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(controller->now(), 25);
    ASSERT_EQ(Request("startPause").call(*vehicle(3)).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle(2)->desiredSpeed(), 0);
    TestMethod* tick = method(frame, "Tick");
    tick->core().setSource("\n");
    ASSERT_EQ(Request("methcall").number(2, TransientObject::kindTime).call(*tick).getErrorNumber(),
              0u);
    runOn(27);
    ASSERT_EQ(controller->now(), 27);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
    }
    ASSERT_EQ(Request("endPause").call(*vehicle(3)).getErrorNumber(), 0u);
    runOn(29);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 20 - number, 1e-9) << number;
    }
}

// The last wagon fails at 25 for 4 s and is paused from 25 to 27: the end of its pause during
// its own failure leaves the train standing (fronts 17, 16, 15 at 28); repaired at 29, the
// train drives on as one.
TEST_F(VehicleTrainTest, APauseEndingDuringTheWagonsFailureLeavesTheTrainStanding) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(controller->now(), 25);
    ASSERT_EQ(Request("startFailure")
                  .number(4, TransientObject::kindTime)
                  .call(*vehicle(3))
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("startPause").call(*vehicle(3)).getErrorNumber(), 0u);
    TestMethod* tick = method(frame, "Tick");
    tick->core().setSource("\n");
    ASSERT_EQ(Request("methcall").number(2, TransientObject::kindTime).call(*tick).getErrorNumber(),
              0u);
    runOn(27);
    ASSERT_EQ(controller->now(), 27);
    ASSERT_EQ(Request("endPause").call(*vehicle(3)).getErrorNumber(), 0u);
    runOn(28);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
    }
    runOn(31);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 20 - number, 1e-9) << number;
    }
}

// Set backwards at 25 while it drives at 1 m/s with acceleration, the train brakes to turn; the
// last wagon fails at that moment, and every member stands facing backwards at once. Repaired
// at 27, the train speeds up backwards as one: 0.5 m in the first second, 1 m in the next.
TEST_F(VehicleTrainTest, AMemberFailingWhileItsTrainBrakesToTurnLeavesEveryMemberTurned) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_NEAR(frontOf(1), 16.5, 1e-9);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    ASSERT_FALSE(vehicle(1)->movingBackwards());
    ASSERT_EQ(Request("startFailure")
                  .number(2, TransientObject::kindTime)
                  .call(*vehicle(3))
                  .getErrorNumber(),
              0u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
    }
    runOn(29);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 16 - number, 1e-9) << number;
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
    }
}

// The last wagon fails at 25 for 6 s, and the track fails at 25 for 2 s: when the track works
// again at 27 the train stays, as its wagon is still failed (fronts 17, 16, 15 at 29); repaired
// at 31, the train drives on as one.
TEST_F(VehicleTrainTest, WhenItsTrackWorksAgainATrainWithAFailedWagonStays) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(controller->now(), 25);
    for (auto [failed, duration] :
         {std::pair<NwObj*, double>{vehicle(3), 6}, std::pair<NwObj*, double>{track, 2}}) {
        ASSERT_EQ(Request("startFailure")
                      .number(duration, TransientObject::kindTime)
                      .call(*failed)
                      .getErrorNumber(),
                  0u);
    }
    runOn(29);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
    }
    runOn(33);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 20 - number, 1e-9) << number;
    }
}

// Turned backwards at 25, the train drives back as one; stopped with the outdated stop at 27
// every member stands, and sent on with continue it drives back again.
TEST_F(VehicleTrainTest, TheTractorTurnsAndStopsItsWholeTrain) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
    EXPECT_EQ(vehicle(1)->trainHead(), vehicle(3));
    runOn(27);
    EXPECT_NEAR(frontOf(1), 15, 1e-9);
    EXPECT_NEAR(frontOf(2), 14, 1e-9);
    EXPECT_NEAR(frontOf(3), 13, 1e-9);
    ASSERT_EQ(Request("stop").call(*vehicle(1)).getErrorNumber(), 0u);
    // With the whole train standing nothing is due, and the run rests at 27.
    runOn(28);
    EXPECT_EQ(controller->now(), 27);
    for (int number = 1; number <= 3; ++number)
        EXPECT_TRUE(vehicle(number)->hasFlag(MatToken::userStopped)) << number;
    ASSERT_EQ(Request("continue").call(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    EXPECT_NEAR(frontOf(1), 12, 1e-9);
    EXPECT_NEAR(frontOf(2), 11, 1e-9);
    EXPECT_NEAR(frontOf(3), 10, 1e-9);
    // Stopped by its attribute, the train stands as well.
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    runOn(31);
    EXPECT_EQ(controller->now(), 30);
}

// The tractor's current speed is its train's: set to 2 m/s at 25, every member brakes back to
// 1 m/s over 1.5 m at once, so at 26 each front is 1.5 m further on. A wagon refuses it.
TEST_F(VehicleTrainTest, TheTractorsCurrentSpeedIsTheTrains) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_NEAR(frontOf(1), 16.5, 1e-9);
    EXPECT_EQ(Request("CurrentSpeed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*vehicle(3))
                  .getErrorNumber(),
              8102u);
    ASSERT_EQ(Request("CurrentSpeed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*vehicle(1))
                  .getErrorNumber(),
              0u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_NEAR(vehicle(number)->currentSpeed(), 2, 1e-9) << number;
    runOn(26);
    EXPECT_NEAR(frontOf(1), 18, 1e-9);
    EXPECT_NEAR(frontOf(2), 17, 1e-9);
    EXPECT_NEAR(frontOf(3), 16, 1e-9);
}

// Turned backwards at 25 while it drives at 1 m/s with acceleration, the train brakes as one to
// a standstill at 26, 0.5 m on, turns, and speeds up backwards: back at 1 m/s after 0.5 m at
// 27, each front is 1.5 m behind where it stood at 28.
TEST_F(VehicleTrainTest, AnAcceleratingTrainBrakesTurnsAndDrivesBackAsOne) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(28);
    EXPECT_NEAR(frontOf(1), 15.5, 1e-9);
    EXPECT_NEAR(frontOf(2), 14.5, 1e-9);
    EXPECT_NEAR(frontOf(3), 13.5, 1e-9);
    for (int number = 1; number <= 3; ++number)
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
}

// The tractor's target distance is the train's: set to 2 m at 25, the train stands from 27 with
// the tractor's front at 19 and the wagons close behind it.
TEST_F(VehicleTrainTest, TheTrainStopsAfterTheTractorsTargetDistance) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(Request("TargetDistance").number(2).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    EXPECT_NEAR(frontOf(1), 19, 1e-9);
    EXPECT_NEAR(frontOf(2), 18, 1e-9);
    EXPECT_NEAR(frontOf(3), 17, 1e-9);
    EXPECT_EQ(vehicle(1)->targetDistance(), -1);
    EXPECT_TRUE(Request("Stopped").call(*vehicle(1)).getBoolean());
}

// A train pushed by its tractor at the rear drives its front wagon into the transporter
// standing ahead: the collision control of the tractor runs, with the tractor as "?" and the
// wagon that collided as "@"; the wagons' own control does not.
TEST_F(VehicleTrainTest, ACollidingWagonCallsItsTractorsCollisionControl) {
    buildAndRunUp(0, 4);
    ASSERT_EQ(runText(".Model.createAttr(\"own\", \"integer\")\n"
                      ".Model.createAttr(\"fronts\", \"integer\")\n"
                      ".Model.createAttr(\"tractor\", \"object\")\n"
                      ".Model.createAttr(\"front\", \"object\")\n"),
              std::vector<std::string>{});
    TestMethod* own = method(frame, "OwnCollision");
    own->core().setSource(".Model.own := .Model.own + 1\n");
    ASSERT_EQ(Request("CollisionCtrl").object(own).assign(*transporter).getErrorNumber(), 0u);
    TestMethod* pulling = method(frame, "TractorCollision");
    pulling->core().setSource("if ? = .Model.tractor and @ = .Model.front then\n"
                              "  .Model.fronts := .Model.fronts + 1\n"
                              "end\n");
    for (auto [name, unit] : {std::pair{"tractor", 4}, std::pair{"front", 2}}) {
        ASSERT_EQ(Request(name).object(vehicle(unit)).assign(*frame).getErrorNumber(), 0u) << name;
    }
    ASSERT_EQ(Request("CollisionCtrl").object(pulling).assign(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle(2)->tractor(), vehicle(4));
    // The first drives 2 m on and stands at 17 from 29; the train follows from then and runs
    // into it at 31.
    ASSERT_EQ(Request("TargetDistance").number(2).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    ASSERT_NEAR(frontOf(1), 17, 1e-9);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(4)).getErrorNumber(), 0u);
    runOn(35);
    EXPECT_NEAR(frontOf(2), 16, 1e-9);
    EXPECT_EQ(Request("own").call(*frame).getInteger(), 0);
    EXPECT_GE(Request("fronts").call(*frame).getInteger(), 1);
}

// The transporters that run up behind the first, which drives 2 m on and stands again at 29,
// collide with the one ahead once more; a collision control that deletes the colliding one
// leaves the first standing where it stopped.
TEST_F(VehicleTrainTest, ACollisionControlMayDeleteTheCollidingTransporter) {
    buildAndRunUp(0);
    Vehicle* first = vehicle(1);
    TestMethod* deleting = method(frame, "Gone");
    deleting->core().setSource("@.delete\n");
    ASSERT_EQ(Request("CollisionCtrl").object(deleting).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetDistance").number(2).assign(*first).getErrorNumber(), 0u);
    runOn(40);
    EXPECT_EQ(transporter->derivativeCount(), 1) << console.output;
    EXPECT_EQ(vehicle(1), first);
    EXPECT_NEAR(frontOf(1), 17, 1e-9);
}

// A train pushed by its tractor at the rear keeps its tractor's distance at its front wagon: the
// train runs up from 27 behind the first, which stands at 19, and at 29, with the gap down to 2,
// the tractor's control runs once, with the tractor as "?" and the first as "@", and stops the
// train. The members do not take each other for the unit ahead.
TEST_F(VehicleTrainTest, ATrainKeepsItsTractorsDistanceToTheUnitAheadOfItsFrontWagon) {
    buildAndRunUp(0);
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"
                      ".Model.createAttr(\"tractor\", \"object\")\n"
                      ".Model.createAttr(\"ahead\", \"object\")\n"),
              std::vector<std::string>{});
    for (auto [name, unit] : {std::pair{"tractor", 3}, std::pair{"ahead", 1}}) {
        ASSERT_EQ(Request(name).object(vehicle(unit)).assign(*frame).getErrorNumber(), 0u) << name;
    }
    TestMethod* keep = method(frame, "KeepDistance");
    keep->core().setSource("param below: boolean\n"
                           "if below and ? = .Model.tractor and @ = .Model.ahead then\n"
                           "  .Model.calls := .Model.calls + 1\n"
                           "  ?.Stopped := true\n"
                           "end\n");
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle(2)->tractor(), vehicle(3));
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetDistance").number(4).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    ASSERT_NEAR(frontOf(1), 19, 1e-9);
    ASSERT_NEAR(frontOf(2), 14, 1e-9);
    ASSERT_EQ(Request("Distance").number(2).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(controller->now(), 27);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(3)).getErrorNumber(), 0u);
    std::vector<double> calls;
    runOn(40, [&] {
        Interpreter::runPending();
        if (Request("calls").call(*frame).getInteger() > static_cast<int>(calls.size()))
            calls.push_back(controller->now());
    });
    EXPECT_EQ(calls, std::vector<double>{29}) << console.output;
    for (int number = 2; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
        EXPECT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    }
    EXPECT_EQ(Request("DistanceIsBelowLimit").call(*vehicle(2)).getObjectIfObject(), vehicle(1));
}

// At a fork the wagons follow their tractor onto the branch it took, although the track sends
// its units to the branches in turn.
TEST_F(VehicleTrainTest, AtAForkTheWagonsFollowTheirTractor) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(31);
    NwObj* branch = vehicle(1)->stationNode();
    ASSERT_NE(branch, track);
    for (int number = 2; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branch) << number;
        EXPECT_NEAR(frontOf(number), 4 - number, 1e-9) << number;
    }
}

// Pushed by its tractor at the rear, the train reaches its destination "A" with its front
// wagon first: the destination control of the tractor runs once, with the tractor as "?" and
// that wagon as "@", and the train waits at the end of "A".
TEST_F(VehicleTrainTest, AtItsDestinationTheTractorsControlNamesTheLeadingWagon) {
    buildAndRunUp(0, 4, true);
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"
                      ".Model.createAttr(\"leading\", \"integer\")\n"
                      ".Model.createAttr(\"tractor\", \"object\")\n"
                      ".Model.createAttr(\"front\", \"object\")\n"),
              std::vector<std::string>{});
    TestMethod* reached = method(frame, "Reached");
    reached->core().setSource(".Model.calls := .Model.calls + 1\n"
                              "if ? = .Model.tractor and @ = .Model.front then\n"
                              "  .Model.leading := .Model.leading + 1\n"
                              "end\n");
    for (auto [name, unit] : {std::pair{"tractor", 4}, std::pair{"front", 2}}) {
        ASSERT_EQ(Request(name).object(vehicle(unit)).assign(*frame).getErrorNumber(), 0u) << name;
    }
    NW_Way* a = branches.front();
    ASSERT_EQ(Request("DestCtrl").object(reached).assign(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    for (int number : {2, 4}) {
        ASSERT_EQ(Request("Destination").object(a).assign(*vehicle(number)).getErrorNumber(), 0u)
            << number;
    }
    ASSERT_EQ(Request("AutomaticRouting").boolean(true).assign(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(4)).getErrorNumber(), 0u);
    runOn(60);
    EXPECT_EQ(Request("calls").call(*frame).getInteger(), 1);
    EXPECT_EQ(Request("leading").call(*frame).getInteger(), 1);
    for (int number = 2; number <= 4; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), a) << number;
    }
    EXPECT_NEAR(frontOf(2), 10, 1e-9);
}

// A method moves a train only by its first member at the exit: asked on the way, the tractor
// refuses and drives on with its train to the end of the track, where the train stops; no
// member comes into Aside or Unload. At the exit the tractor still does not leave the tracks.
TEST_F(VehicleTrainTest, ATractorIsNotTakenOffTheWayWithItsTrain) {
    buildAndRunUp(0);
    auto* aside = add<Place>("Aside");
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    for (int number : {1, 2}) {
        NwObjRequest move("move");
        move.object(aside);
        ASSERT_TRUE(move.call(*vehicle(number))) << number;
        EXPECT_EQ(move.errorText(), MatToken::trainMoveText) << number;
    }
    ASSERT_EQ(vehicle(1)->stationNode(), track);
    const std::vector<std::string> trace = runOn(40);
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find("(.Model.Aside)"), std::string::npos) << line;
        EXPECT_EQ(line.find("(.Model.Unload)"), std::string::npos) << line;
    }
    EXPECT_NEAR(frontOf(1), 20, 1e-9);
    EXPECT_NEAR(frontOf(2), 19, 1e-9);
    Request atExit("move");
    const TransientObject& moved = atExit.object(aside).call(*vehicle(1));
    EXPECT_EQ(moved.getErrorNumber(), 0u);
    EXPECT_FALSE(moved.getBoolean());
    EXPECT_EQ(vehicle(1)->stationNode(), track);
}

// A wagon's own driving control does not run at a fork: the wagon goes where its tractor went.
TEST_F(VehicleTrainTest, AtAForkAWagonFollowsItsTractorAndNotItsDrivingControl) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"), std::vector<std::string>{});
    TestMethod* driving = method(frame, "Drive");
    driving->core().setSource(".Model.calls := .Model.calls + 1\n");
    for (int number = 2; number <= 3; ++number) {
        ASSERT_EQ(Request("DriveCtrl").object(driving).assign(*vehicle(number)).getErrorNumber(),
                  0u);
    }
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(31);
    EXPECT_EQ(Request("calls").call(*frame).getInteger(), 0);
    NwObj* branch = vehicle(1)->stationNode();
    ASSERT_NE(branch, track);
    for (int number = 2; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branch) << number;
        EXPECT_NEAR(frontOf(number), 4 - number, 1e-9) << number;
    }
}

// At a fork a wagon makes no choice of its own, not even by its tractor's destination: the tractor
// drives onto "B", its destination, and then is sent to "A"; the wagons still behind the fork
// follow it onto "B".
TEST_F(VehicleTrainTest, AtAForkTheWagonsFollowTheirTractorAfterItsDestinationChanged) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(Request("Destination").object(branches.back()).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(28.5);
    ASSERT_EQ(vehicle(1)->stationNode(), branches.back());
    ASSERT_EQ(vehicle(2)->stationNode(), track);
    ASSERT_EQ(Request("Destination").object(branches.front()).assign(*vehicle(1)).getErrorNumber(),
              0u);
    runOn(31);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branches.back()) << number;
        EXPECT_NEAR(frontOf(number), 4 - number, 1e-9) << number;
    }
}

// A transporter whose front wagon stands on no element, as a model read with such a coupling has
// it, has nowhere to follow it to: pushing it, it does not drive, and so never comes to its exit
// at the fork to take a branch of its own; the transporter in front of it drives on onto "A".
TEST_F(VehicleTrainTest, ATransporterWhoseFrontWagonStandsNowhereStands) {
    buildAndRunUp(0, 3, true);
    auto* nowhere = new Vehicle(transporter, NwObj::modeDerive);
    root->adopt(nowhere, false);
    ASSERT_EQ(nowhere->element(), nullptr);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(2)).getErrorNumber(), 0u);
    Vehicle::couple(*nowhere, *vehicle(2), *vehicle(2));
    ASSERT_EQ(vehicle(2)->frontVehicle(), nowhere);
    for (int number = 1; number <= 2; ++number) {
        ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(number)).getErrorNumber(), 0u)
            << number;
    }
    runOn(32);
    EXPECT_EQ(vehicle(1)->stationNode(), branches.front());
    EXPECT_EQ(vehicle(2)->stationNode(), track);
    EXPECT_NEAR(frontOf(2), 14, 1e-9);
    EXPECT_EQ(vehicle(2)->currentSpeed(), 0);
    EXPECT_EQ(vehicle(2)->speed(), 1);
}

// A coupling whose members do not touch, as a model read with such a coupling has it: the tractor
// shortened to 0.5 m leaves a gap of 0.5 m to the transporter coupled behind it. At the exit of
// "T" that one is put onto "A" at the tractor's rear, reaching back over the start of "A", and
// from then on drives close behind it.
TEST_F(VehicleTrainTest, AWagonBehindAGapIsPutAtTheRearOfTheMemberItDrivesAfter) {
    buildAndRunUp(0, 3, true);
    ASSERT_EQ(Request("setLength")
                  .number(0.5, TransientObject::kindLength)
                  .integer(MatToken::keepFront)
                  .call(*vehicle(1))
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    Vehicle::couple(*vehicle(1), *vehicle(2), *vehicle(2));
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(32);
    for (int number = 1; number <= 2; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branches.front()) << number;
    }
    EXPECT_NEAR(frontOf(1), 4, 1e-9);
    EXPECT_NEAR(frontOf(2), 3.5, 1e-9);
    EXPECT_EQ(leadingEndApart(2), "");
}

// Backwards at the start of "T", where "X" and the source lead into it, the whole train drives
// onto "X" after its rear wagon, although the track hands its units back to them in turn.
TEST_F(VehicleTrainTest, BackwardsAtAForkTheTrainFollowsItsRearWagon) {
    sideTrack = true;
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(40);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), side) << number;
    }
}

// Split behind the tractor, the wagons stand: their speed becomes 0, the tractor keeps its own.
// Nothing is left to split there afterwards.
TEST_F(VehicleTrainTest, UnhitchedBehindItsTractorTheWagonsStand) {
    buildAndRunUp(0);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    EXPECT_TRUE(Request("unhitchRear").call(*vehicle(1)).getBoolean());
    EXPECT_FALSE(Request("unhitchRear").call(*vehicle(1)).getBoolean());
    EXPECT_EQ(Request("getRearWagon").call(*vehicle(1)).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("getFrontWagon").call(*vehicle(2)).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("getRearWagon").call(*vehicle(2)).getObjectIfObject(), vehicle(3));
    EXPECT_EQ(vehicle(1)->speed(), 1);
    EXPECT_EQ(vehicle(2)->speed(), 0);
    EXPECT_EQ(vehicle(3)->speed(), 0);
    const double second = frontOf(2);
    runOn(27);
    EXPECT_NEAR(frontOf(2), second, 1e-9);
    EXPECT_NEAR(frontOf(1), 19, 1e-9);
}

// A train with acceleration pushed by its tractor at the rear, split in front of the tractor at
// 25 while it drives at 1 m/s: the front part has no tractor, so its members get speed 0 and brake
// to a stand from its head, each planning against the one in front of it, and the tractor, alone
// now and keeping its speed, closes up behind them. From 26 nobody moves: fronts 17, 16 and 15.
TEST_F(VehicleTrainTest, SplitOffItsPushingTractorTheFrontPartBrakesToAStandAsOne) {
    buildAndRunUp(0);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(3)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_NEAR(frontOf(1), 16.5, 1e-9);
    ASSERT_TRUE(Request("unhitchRear").call(*vehicle(2)).getBoolean());
    runOn(30);
    EXPECT_EQ(controller->now(), 26);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
    }
    EXPECT_EQ(vehicle(3)->frontVehicle(), nullptr);
}

// Split in front of the middle member, the part without the tractor stands: with the tractor in
// front, the middle and the last; with the tractor last, the first. The other part keeps its
// speed, and nothing is left to split there afterwards.
struct UnhitchCase {
    const char* name;
    int tractor;
    std::vector<double> speeds;
};

class UnhitchFrontTest : public VehicleTrainTest,
                         public testing::WithParamInterface<UnhitchCase> {};

TEST_P(UnhitchFrontTest, ThePartWithoutTheTractorStands) {
    const UnhitchCase& split = GetParam();
    buildAndRunUp(0);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(split.tractor)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number)
        ASSERT_EQ(vehicle(number)->speed(), 1) << number;
    EXPECT_TRUE(Request("unhitchFront").call(*vehicle(2)).getBoolean());
    EXPECT_FALSE(Request("unhitchFront").call(*vehicle(2)).getBoolean());
    EXPECT_EQ(Request("getRearWagon").call(*vehicle(1)).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("getFrontWagon").call(*vehicle(2)).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("getRearWagon").call(*vehicle(2)).getObjectIfObject(), vehicle(3));
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(vehicle(number)->speed(), split.speeds[static_cast<std::size_t>(number - 1)])
            << number;
}

INSTANTIATE_TEST_SUITE_P(TractorInFrontOrLast, UnhitchFrontTest,
                         testing::Values(UnhitchCase{"TractorFirst", 1, {1, 0, 0}},
                                         UnhitchCase{"TractorLast", 3, {0, 1, 1}}),
                         ParamName<&UnhitchCase::name>());

// A tractor deleted while it pulls or pushes its train at 1 m/s leaves the rest of the train
// standing where it was, coupled to nothing in its place.
class DeletedTractorTest : public VehicleTrainTest, public testing::WithParamInterface<int> {};

TEST_P(DeletedTractorTest, TheRestOfTheTrainStands) {
    const int tractor = GetParam();
    buildAndRunUp(0);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(tractor)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(tractor)).getErrorNumber(), 0u);
    runOn(25);
    vehicle(tractor)->deleteObject();
    std::vector<int> rest;
    std::vector<double> fronts;
    for (int number = 1; number <= 3; ++number)
        if (number != tractor) {
            rest.push_back(number);
            fronts.push_back(frontOf(number));
        }
    runOn(40);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        Vehicle& wagon = *vehicle(rest[i]);
        EXPECT_NEAR(frontOf(rest[i]), fronts[i], 1e-9) << rest[i];
        EXPECT_EQ(wagon.currentSpeed(), 0) << rest[i];
        EXPECT_EQ(wagon.speed(), 0) << rest[i];
    }
    EXPECT_EQ(vehicle(2)->frontVehicle(), tractor == 1 ? nullptr : vehicle(1));
    EXPECT_EQ(vehicle(2)->rearVehicle(), tractor == 3 ? nullptr : vehicle(3));
}

INSTANTIATE_TEST_SUITE_P(InFrontOrLast, DeletedTractorTest, testing::Values(1, 3));

// Coupling is refused without a transporter directly in front: with nothing in front 8336,
// with a place named 8260, with a transporter further ahead 8487; nothing is coupled.
TEST_F(VehicleTrainTest, HitchingNeedsATransporterDirectlyInFront) {
    buildAndRunUp(0);
    EXPECT_EQ(Request("hitchFront").call(*vehicle(1)).getErrorNumber(), 8336u);
    EXPECT_EQ(Request("hitchFront").object(unload).call(*vehicle(2)).getErrorNumber(), 8260u);
    EXPECT_EQ(Request("hitchFront").object(vehicle(1)).call(*vehicle(3)).getErrorNumber(), 8487u);
    EXPECT_EQ(Request("hitchRear").object(vehicle(3)).call(*vehicle(1)).getErrorNumber(), 8487u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(vehicle(number)->couplingState(), 0) << number;
    // Behind it, the one touching its rear is found.
    ASSERT_EQ(Request("hitchRear").call(*vehicle(2)).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle(2)->rearVehicle(), vehicle(3));
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
}

// Two tractors: the menu command refuses them with 8537 and couples nothing, called directly
// or chosen with both selected; hitched, the train keeps the tractor in front and the hitching
// one gives way.
TEST_F(VehicleTrainTest, ATrainKeepsOneTractor) {
    buildAndRunUp(0);
    for (int number : {1, 2})
        ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(number)).getErrorNumber(), 0u);
    EXPECT_EQ(Vehicle::createTuggerTrain(*vehicle(1), *vehicle(2), *vehicle(1)), 8537u);
    EXPECT_EQ(vehicle(1)->couplingState(), 0);
    EXPECT_EQ(vehicle(2)->couplingState(), 0);
    // Chosen from the menu with both selected, it couples nothing either.
    vehicle(1)->setFlag(NwObj::flagSelected, true);
    vehicle(2)->setFlag(NwObj::flagSelected, true);
    ObjCommand command;
    command.kind = Vehicle::createTuggerTrainCommand;
    vehicle(2)->executeCommand(command);
    EXPECT_EQ(vehicle(1)->couplingState(), 0);
    EXPECT_EQ(vehicle(2)->couplingState(), 0);
    vehicle(1)->setFlag(NwObj::flagSelected, false);
    vehicle(2)->setFlag(NwObj::flagSelected, false);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("IsTractor").call(*vehicle(1)).getBoolean());
    EXPECT_FALSE(Request("IsTractor").call(*vehicle(2)).getBoolean());
    EXPECT_EQ(vehicle(2)->tractor(), vehicle(1));
    // Made tractor again, the wagon takes over and the front one gives way.
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(2)).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("IsTractor").call(*vehicle(1)).getBoolean());
    EXPECT_EQ(vehicle(1)->tractor(), vehicle(2));
}

// "Create Tugger Train" on the first and the third couples the one between them too; without a
// tractor the train stands with acceleration off.
TEST_F(VehicleTrainTest, TheMenuCommandCouplesTheTransportersBetweenTheSelectedOnes) {
    buildAndRunUp(0);
    EXPECT_EQ(Vehicle::createTuggerTrain(*vehicle(3), *vehicle(1), *vehicle(3)), 0u);
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
    EXPECT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    EXPECT_EQ(vehicle(1)->rearVehicle(), vehicle(2));
    EXPECT_EQ(vehicle(3)->tractor(), nullptr);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->speed(), 0) << number;
        EXPECT_FALSE(vehicle(number)->hasVehicleFlag(Vehicle::accEnabled)) << number;
    }
}

// The command on a transporter of the frame couples the two selected there.
TEST_F(VehicleTrainTest, TheCommandCouplesTheTwoTransportersSelectedInTheFrame) {
    buildAndRunUp(0);
    vehicle(1)->setFlag(NwObj::flagSelected, true);
    vehicle(3)->setFlag(NwObj::flagSelected, true);
    ObjCommand command;
    command.kind = Vehicle::createTuggerTrainCommand;
    vehicle(3)->executeCommand(command);
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
    EXPECT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    // With one selected, nothing is coupled.
    vehicle(2)->unhitch(true);
    vehicle(2)->unhitch(false);
    vehicle(1)->setFlag(NwObj::flagSelected, false);
    vehicle(3)->executeCommand(command);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(vehicle(number)->couplingState(), 0) << number;
}

// The context menu offers the command on a transporter while exactly two are selected and no
// node of the frame is.
TEST_F(VehicleTrainTest, TheMenuOffersTheCommandForTwoSelectedTransporters) {
    buildAndRunUp(0);
    EXPECT_FALSE(Vehicle::offersTuggerTrain(vehicle(1)));
    vehicle(1)->setFlag(NwObj::flagSelected, true);
    EXPECT_FALSE(Vehicle::offersTuggerTrain(vehicle(1)));
    vehicle(3)->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(Vehicle::offersTuggerTrain(vehicle(1)));
    EXPECT_TRUE(Vehicle::offersTuggerTrain(vehicle(2)));
    EXPECT_FALSE(Vehicle::offersTuggerTrain(track));
    track->setFlag(NwObj::flagSelected, true);
    EXPECT_FALSE(Vehicle::offersTuggerTrain(vehicle(1)));
    track->setFlag(NwObj::flagSelected, false);
    vehicle(2)->setFlag(NwObj::flagSelected, true);
    EXPECT_FALSE(Vehicle::offersTuggerTrain(vehicle(1)));
}

// Two selected transporters with a gap between them are not coupled: released at 23, the first
// drives off while the second waits its start delay of 3 s.
TEST_F(VehicleTrainTest, TheMenuCommandRefusesTransportersWithAGapBetweenThem) {
    buildAndRunUp(3);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_NEAR(frontOf(1) - frontOf(2), 3, 1e-9);
    EXPECT_EQ(Vehicle::createTuggerTrain(*vehicle(1), *vehicle(2), *vehicle(1)), 8487u);
    EXPECT_EQ(vehicle(1)->couplingState(), 0);
    EXPECT_EQ(vehicle(2)->couplingState(), 0);
}

// A transporter whose front is at the end of its track hitches to one whose rear is at the start
// of the following track; one 0.5 m further on is not directly in front of it.
class HitchAcrossTracksTest : public VehicleTrainTest,
                              public testing::WithParamInterface<double> {};

TEST_P(HitchAcrossTracksTest, ATransporterAtTheEndOfItsTrackHitchesToOneAtTheStartOfTheNext) {
    const double rear = GetParam();
    transporter = new Vehicle(nullptr, NwObj::modeNewClass);
    transporter->setName("Transporter", 11);
    root->adopt(transporter, false);
    track = add<NW_Way>("T");
    auto* next = add<NW_Way>("T2");
    connect(track, next);
    auto lineOf = [](NW_Way* way) -> PE_Line& {
        return *static_cast<PE_Line*>(MatCarrier::carrierOf(way)->getElement());
    };
    for (auto [way, length] : {std::pair{track, 20.0}, std::pair{next, 10.0}})
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(lineOf(way))
                      .getErrorNumber(),
                  0u);
    reset();
    auto* behind = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    auto* ahead = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(lineOf(track).acceptAt(*behind, 20));
    ASSERT_TRUE(lineOf(next).acceptAt(*ahead, rear + 1));
    const std::uint32_t refused = rear == 0 ? 0 : 8487;
    EXPECT_EQ(Request("hitchFront").call(*behind).getErrorNumber(), refused);
    EXPECT_EQ(Request("hitchFront").object(ahead).call(*behind).getErrorNumber(), refused);
    EXPECT_EQ(behind->frontVehicle(), refused ? nullptr : ahead);
    EXPECT_EQ(ahead->rearVehicle(), refused ? nullptr : behind);
}

INSTANTIATE_TEST_SUITE_P(RearOnTheNextTrack, HitchAcrossTracksTest, testing::Values(0.0, 0.5));

// Saved with its couplings and read back, the train writes the same text and drives on at the
// same times.
TEST_F(VehicleTrainTest, ACoupledTrainSavedOnItsWayGoesOnAsOne) {
    buildAndRunUp(3);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    const std::string first = reload();
    transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
    ASSERT_NE(transporter, nullptr);
    EXPECT_NE(first.find("frontWagon"), std::string::npos);
    EXPECT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    EXPECT_EQ(vehicle(2)->rearVehicle(), vehicle(3));
    EXPECT_EQ(vehicle(1)->rearVehicle(), vehicle(2));
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
    EXPECT_EQ(reload(), first);
    transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
    const std::vector<std::string> trace = runOn(60);
    EXPECT_NE(arrival(trace, 1).find("28.0000"), std::string::npos)
        << testing::PrintToString(trace);
    EXPECT_EQ(arrival(trace, 2), "") << testing::PrintToString(trace);
    EXPECT_EQ(vehicle(1)->stationNode()->getName(), std::string("T"));
    EXPECT_NEAR(frontOf(1), 20, 1e-9);
    EXPECT_NEAR(frontOf(3), 18, 1e-9);
}

// The mark that a train operation is under way comes from a file set on every member, as a file
// saved during such an operation would have it: read, no operation is under way, and the train
// standing from 23 drives off as one when its tractor is let go, every front 2 m on at 25.
TEST_F(VehicleTrainTest, ATrainReadMarkedAsBeingHandledDrivesOffAsOne) {
    buildAndRunUp(0);
    coupleAll();
    int marked = 0;
    reload([&](std::string& text) {
        const std::string mark = "trainPartsAlreadyHandled False";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), "trainPartsAlreadyHandled True");
            ++marked;
        }
    });
    ASSERT_EQ(marked, 4) << "the class and its three transporters";
    transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
    ASSERT_NE(transporter, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    EXPECT_NEAR(frontOf(1), 17, 1e-9);
    EXPECT_NEAR(frontOf(2), 16, 1e-9);
    EXPECT_NEAR(frontOf(3), 15, 1e-9);
}

// A file whose coupling points one way only, the first naming the second behind it or the second
// naming the first in front: the link is dropped with a console line naming the vehicle that
// held it and then its partner, so that no vehicle names a partner that does not name it back.
struct OneWayCase {
    const char* name;
    // The keyword whose first line is erased from the file.
    const char* erased;
    const char* holder;
    const char* partner;
};

class OneWayCouplingTest : public VehicleTrainTest,
                           public testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWayCouplingTest, ACouplingThatDoesNotPointBackIsDropped) {
    const OneWayCase& file = GetParam();
    buildAndRunUp(0);
    coupleAll();
    reload([&](std::string& text) {
        // The first keyword of either kind is the link between the first and the second.
        const std::size_t at = text.find(file.erased);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find('\n', at) - at + 1);
    });
    transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
    ASSERT_NE(transporter, nullptr);
    EXPECT_EQ(vehicle(1)->rearVehicle(), nullptr);
    EXPECT_EQ(vehicle(2)->frontVehicle(), nullptr);
    EXPECT_EQ(vehicle(2)->rearVehicle(), vehicle(3));
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
    // Written while the model was read, the line names the two by their paths then.
    const std::string text = loadResourceStringUtf8(9916);
    const std::string tail = text.substr(text.rfind('%') + 1);
    const std::size_t line = console.output.find(tail);
    ASSERT_NE(line, std::string::npos) << console.output;
    const std::string written = console.output.substr(0, line);
    const std::size_t holder = written.rfind(file.holder);
    ASSERT_NE(holder, std::string::npos) << console.output;
    EXPECT_NE(written.find(file.partner, holder), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find(tail, line + 1), std::string::npos) << "dropped once";
}

INSTANTIATE_TEST_SUITE_P(EitherSide, OneWayCouplingTest,
                         testing::Values(OneWayCase{"OnlyTheSecondNamesTheFirst", "rearWagon",
                                                    "Transporter:2", "Transporter:1"},
                                         OneWayCase{"OnlyTheFirstNamesTheSecond", "frontWagon",
                                                    "Transporter:1", "Transporter:2"}),
                         ParamName<&OneWayCase::name>());

// A file whose couplings form a ring, each link mutual: read, the ring is cut once with a
// console line, so that walking a train ends.
TEST_F(VehicleTrainTest, ARingOfCouplingsIsCut) {
    buildAndRunUp(0);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    reload([](std::string& text) {
        // The first gets the second in front as well, and the second the first behind.
        const std::size_t rearAt = text.find("rearWagon");
        const std::size_t frontAt = text.find("frontWagon");
        ASSERT_NE(rearAt, std::string::npos);
        ASSERT_NE(frontAt, std::string::npos);
        ASSERT_LT(rearAt, frontAt);
        auto valueAt = [&](std::size_t at) {
            const std::size_t blank = text.find(' ', at);
            return text.substr(blank, text.find('\n', at) + 1 - blank);
        };
        const std::string second = valueAt(rearAt);
        const std::string first = valueAt(frontAt);
        text.insert(frontAt, "rearWagon" + first);
        text.insert(rearAt, "frontWagon" + second);
    });
    transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
    ASSERT_NE(transporter, nullptr);
    Vehicle* first = vehicle(1);
    Vehicle* second = vehicle(2);
    EXPECT_EQ((first->frontVehicle() == second) + (first->rearVehicle() == second), 1);
    EXPECT_EQ(second->frontVehicle() == first, first->rearVehicle() == second);
    EXPECT_EQ(second->rearVehicle() == first, first->frontVehicle() == second);
    int steps = 0;
    for (const Vehicle* member = first; member && steps < 5; member = member->frontVehicle())
        ++steps;
    EXPECT_LT(steps, 5);
    const std::string text = loadResourceStringUtf8(9917);
    EXPECT_NE(console.output.find(text.substr(text.rfind('%') + 1)), std::string::npos)
        << console.output;
}

// On a closed loop of two tracks a train of two fills, the one in front is also behind: hitched
// to it on that side too, the train would close into a ring, and it is refused.
TEST_F(VehicleTrainTest, ATrainDoesNotCloseIntoARing) {
    transporter = new Vehicle(nullptr, NwObj::modeNewClass);
    transporter->setName("Transporter", 11);
    root->adopt(transporter, false);
    track = add<NW_Way>("T");
    auto* next = add<NW_Way>("T2");
    connect(track, next);
    connect(next, track);
    auto lineOf = [](NW_Way* way) -> PE_Line& {
        return *static_cast<PE_Line*>(MatCarrier::carrierOf(way)->getElement());
    };
    for (NW_Way* way : {track, next})
        ASSERT_EQ(Request("Length")
                      .number(1, TransientObject::kindLength)
                      .assign(lineOf(way))
                      .getErrorNumber(),
                  0u);
    reset();
    auto* first = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    auto* second = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(lineOf(track).acceptAt(*first, 1));
    ASSERT_TRUE(lineOf(next).acceptAt(*second, 1));
    ASSERT_EQ(Request("hitchFront").call(*first).getErrorNumber(), 0u);
    EXPECT_EQ(Request("hitchFront").call(*second).getErrorNumber(), 8487u);
    EXPECT_EQ(Request("hitchRear").call(*first).getErrorNumber(), 8487u);
    EXPECT_EQ(second->frontVehicle(), nullptr);
    EXPECT_EQ(first->rearVehicle(), nullptr);
    EXPECT_EQ(first->tractor(), nullptr);
}

} // namespace

// The last wagon's battery runs empty at 25: its halt halts the whole train, which stands with
// the fronts at 17, 16 and 15 instead of the tractor pulling away from the wagon.
TEST_F(VehicleTrainTest, AWagonThatHaltsHaltsItsWholeTrain) {
    buildAndRunUp(0);
    coupleAll();
    // 2 Ah drawn at 3600 A while driving last 2 s.
    for (auto [member, value] : {std::pair{"BatCapacity", 10.0}, std::pair{"BatCharge", 2.0},
                                 std::pair{"BatDriveCons", 3600.0}}) {
        ASSERT_EQ(Request(member).number(value).assign(*vehicle(3)).getErrorNumber(), 0u) << member;
    }
    ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 18 - number, 1e-9) << number;
        EXPECT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    }
}

namespace {

// An accelerating train: the first transporter made the tractor, the others its wagons, let go
// at 23.
class AcceleratingTrainTest : public VehicleTrainTest {
protected:
    void SetUp() override {
        VehicleTrainTest::SetUp();
        buildAndRunUp(0);
        ASSERT_EQ(
            Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(), 0u);
        coupleAll();
        ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    }

    // Given 2 m to drive at 25 at 1 m/s, the train passes its braking point at 26.5 and at 27
    // brakes, each front 0.375 m on.
    void brakeForTwoMetresUntil27() {
        runOn(25);
        ASSERT_EQ(Request("TargetDistance").number(2).assign(*vehicle(1)).getErrorNumber(), 0u);
        runOn(27);
        ASSERT_LT(vehicle(1)->currentAcceleration(), 0) << "it brakes for its target distance";
    }

    // Every member stands with its front at `front` - its number, stopped or not, and the
    // tractor's target distance is gone.
    void expectStandingAt(double front, bool stopped) {
        for (int number = 1; number <= 3; ++number) {
            EXPECT_NEAR(frontOf(number), front - number, 1e-9) << number;
            EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
            EXPECT_EQ(Request("Stopped").call(*vehicle(number)).getBoolean(), stopped) << number;
        }
        EXPECT_EQ(vehicle(1)->targetDistance(), -1);
    }
};

// Let go at 23, the three members reach their speed together at 24, each with its own event.
// The first of them that is handled settles the whole train from its head: the other two go,
// and only the tractor's arrival at the end of the track is due then.
TEST_F(AcceleratingTrainTest, TheTrainReachesItsSpeedOnceFromItsHead) {
    EXPECT_EQ(pendingEvents(), "24 48 .Transporter:3, 24 48 .Transporter:1, 24 48 .Transporter:2");
    EXPECT_EQ(eventsOnTo(25),
              std::vector<std::string>{"Unit accumulation 24.0000 .Transporter:3 -> "
                                       "28.5 2 .Transporter:1"});
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->currentSpeed(), 1) << number;
    }
}

// Turned at 25, the train restarts once every member has turned, from its head in the way it
// still drives, the tractor first; it brakes to a standstill at 26, where each member has its
// stop event. The first handled turns every member and drives the train off backwards from its
// new head, the last wagon first; the train reaches its speed as one at 27.
TEST_F(AcceleratingTrainTest, TheTrainTurnsOnceAndDrivesOffFromItsNewHead) {
    runOn(25);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    EXPECT_EQ(pendingEvents(), "26 49 .Transporter:1, 26 49 .Transporter:2, 26 49 .Transporter:3");
    EXPECT_EQ(eventsOnTo(28),
              (std::vector<std::string>{
                  "Unit accumulation 26.0000 .Transporter:1 -> 27 48 .Transporter:3, 27 48 "
                  ".Transporter:2, 27 48 .Transporter:1",
                  "Unit accumulation 27.0000 .Transporter:3 -> 40.5 2 .Transporter:3"}));
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
    }
}

// Given 2 m to drive at 25, at 1 m/s, the train brakes at 1 m/s² over the last 0.5 m and the
// model rests from 27.5 with the tractor's front at 18.5. Let go then, every member aims for the
// tractor's speed again, with its remembered speed forgotten, and the train speeds up as one: at
// 29 each front is 1 m further on.
TEST_F(AcceleratingTrainTest, LetGoAfterItsTargetDistanceEveryMemberAimsForTheTractorsSpeed) {
    runOn(25);
    ASSERT_EQ(Request("TargetDistance").number(2).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    ASSERT_EQ(controller->now(), 27.5);
    ASSERT_NEAR(frontOf(1), 18.5, 1e-9);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    }
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_FALSE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
        EXPECT_EQ(vehicle(number)->currentFinalspeed(), 1) << number;
        EXPECT_EQ(vehicle(number)->rememberedSpeed(), MatToken::noRememberedSpeed) << number;
    }
    runOn(29);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 20.5 - number, 1e-9) << number;
    }
}

// Stopped with the outdated stop at 25, while it drives at 1 m/s with its front at 16.5, the train
// stands at once with nothing due. Sent on with continue, it speeds up once from its head, every
// member with its own speed event at 26, and drives on as one: at 28 each front is 2.5 m on.
TEST_F(AcceleratingTrainTest, StoppedAndSentOnByItsTractorTheTrainDrivesOnAsOne) {
    runOn(25);
    ASSERT_EQ(Request("stop").call(*vehicle(1)).getErrorNumber(), 0u);
    EXPECT_EQ(pendingEvents(), "");
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
        EXPECT_TRUE(vehicle(number)->hasFlag(MatToken::userStopped)) << number;
    }
    ASSERT_EQ(Request("continue").call(*vehicle(1)).getErrorNumber(), 0u);
    EXPECT_EQ(pendingEvents(), "26 48 .Transporter:1, 26 48 .Transporter:2, 26 48 .Transporter:3");
    runOn(28);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 20 - number, 1e-9) << number;
        EXPECT_NEAR(vehicle(number)->currentSpeed(), 1, 1e-9) << number;
    }
}

// Turned at 25, the train brakes to turn; stopped with the outdated stop at 25.5, at 0.5 m/s with
// its front at 16.875, every member stands turned backwards at once. Sent on, the train speeds up
// backwards as one, back at 1 m/s after 0.5 m at 26.5: at 27.5 each front is 1.5 m back.
TEST_F(AcceleratingTrainTest, StoppedWhileItBrakesToTurnTheWholeTrainStandsTurned) {
    runOn(25);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25.5);
    ASSERT_EQ(Request("stop").call(*vehicle(1)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(vehicle(number)->movingBackwards()) << number;
        EXPECT_NEAR(frontOf(number), 17.875 - number, 1e-9) << number;
    }
    ASSERT_EQ(Request("continue").call(*vehicle(1)).getErrorNumber(), 0u);
    runOn(27.5);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 16.375 - number, 1e-9) << number;
        EXPECT_NEAR(vehicle(number)->currentSpeed(), -1, 1e-9) << number;
    }
}

// A train pushed by its tractor, which is last in driving direction: driving backwards with the
// first transporter as tractor, the third leading; or forwards with the third as tractor. Let go
// at 23 with 5 m to drive, every member stops 5 m on, the tractor stopped once with its target
// distance gone: without acceleration at 28; with it at 29, after 1 s each of speeding up and
// braking at 1 m/s².
struct PushedCase {
    const char* name;
    bool backwards;
    bool acceleration;
    double stopsAt;
};

class PushedTrainTest : public VehicleTrainTest, public testing::WithParamInterface<PushedCase> {};

TEST_P(PushedTrainTest, EveryMemberStopsAtTheEndOfItsTractorsTargetDistance) {
    const PushedCase& c = GetParam();
    buildAndRunUp(0);
    ASSERT_EQ(Request("AccelerationEnabled")
                  .boolean(c.acceleration)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    Vehicle* pushing = vehicle(c.backwards ? 1 : 3);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*pushing).getErrorNumber(), 0u);
    for (int number : {2, 3}) {
        ASSERT_EQ(Request("hitchFront").call(*vehicle(number)).getErrorNumber(), 0u) << number;
    }
    ASSERT_EQ(Request("Backwards").boolean(c.backwards).assign(*pushing).getErrorNumber(), 0u);
    ASSERT_EQ(pushing->trainHead(), vehicle(c.backwards ? 3 : 1));
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*pushing).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetDistance").number(5).assign(*pushing).getErrorNumber(), 0u);
    std::vector<double> stops;
    runOn(40, [&] {
        if (stops.empty() && pushing->hasFlag(MatToken::userStopped))
            stops.push_back(controller->now());
    });
    EXPECT_EQ(stops, std::vector<double>{c.stopsAt});
    EXPECT_EQ(controller->now(), c.stopsAt);
    EXPECT_EQ(pushing->targetDistance(), -1);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), (c.backwards ? 11 : 21) - number, 1e-9) << number;
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
        EXPECT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BackwardsAndForwards, PushedTrainTest,
    testing::Values(PushedCase{"BackwardsWithoutAcceleration", true, false, 28},
                    PushedCase{"BackwardsWithAcceleration", true, true, 29},
                    PushedCase{"ForwardsWithoutAcceleration", false, false, 28},
                    PushedCase{"ForwardsWithAcceleration", false, true, 29}),
    ParamName<&PushedCase::name>());

// Given 2 m to drive at 25 at 1 m/s, the tractor reaches its braking point at 26.5 and the whole
// train brakes with it at 1 m/s², each member planned from the head: at 27 every member is at
// 0.5 m/s, 0.375 m on, none of them run into the one in front; the train stands from 27.5, each
// front 2 m on from 25, every member stopped and the target distance gone.
TEST_F(AcceleratingTrainTest, AtItsTractorsTargetDistanceEveryMemberStopsAtItsPlace) {
    brakeForTwoMetresUntil27();
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 19.375 - number, 1e-9) << number;
        EXPECT_NEAR(vehicle(number)->currentSpeed(), 0.5, 1e-9) << number;
        EXPECT_FALSE(vehicle(number)->hasFlag(MatToken::bmpd)) << number;
    }
    runOn(30);
    EXPECT_EQ(controller->now(), 27.5);
    expectStandingAt(19.5, true);
}

// Braking for its tractor's target distance from 26.5, the train stopped the outdated way at 27
// stands 0.125 m short of it, each member with nothing to aim for. Sent on, it starts again from
// its head and every member stands at its place, the target distance gone.
TEST_F(AcceleratingTrainTest, StoppedWhileBrakingForItsTargetDistanceTheTrainReachesItWhenSentOn) {
    brakeForTwoMetresUntil27();
    ASSERT_EQ(Request("stop").call(*vehicle(1)).getErrorNumber(), 0u);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->currentSpeed(), 0) << number;
        ASSERT_NEAR(frontOf(number), 19.375 - number, 1e-9) << number;
    }
    ASSERT_EQ(Request("continue").call(*vehicle(1)).getErrorNumber(), 0u);
    runOn(40);
    expectStandingAt(19.5, true);
}

// "Stopped" set while the train brakes for its tractor's target distance drops that target:
// let go again at once, the train drives off from where it stands (0.125 m short) and runs to
// the end of the track, accelerating for 1 s and cruising the other 1.125 m.
TEST_F(AcceleratingTrainTest, StoppedWhileBrakingForItsTargetDistanceTheTrainRunsToTheTrackEnd) {
    brakeForTwoMetresUntil27();
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle(1)->targetDistance(), -1);
    EXPECT_EQ(pendingEvents(), "") << "nothing of the stopped train is due";
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(vehicle(number)->currentSpeed(), 0) << number;
        ASSERT_NEAR(frontOf(number), 19.375 - number, 1e-9) << number;
    }
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(40);
    EXPECT_EQ(controller->now(), 29.125);
    expectStandingAt(21, false);
}

// A member still moving when its tractor comes to a stand at the end of its target distance halts
// with the train before the train is stopped, and stands with it. Here the last wagon is set
// cruising at 1 m/s at 27, while the train brakes, so that it runs into the wagon ahead and is
// still braking when the tractor stands at 27.5.
TEST_F(AcceleratingTrainTest, AMemberStillMovingWhenItsTractorArrivesHaltsWithItsTrain) {
    brakeForTwoMetresUntil27();
    Vehicle& last = *vehicle(3);
    last.updatePosition(*controller, false);
    last.setMotion(1, 0, last.lastUpdate());
    last.replan(controller);
    runOn(30);
    EXPECT_EQ(controller->now(), 27.5);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
        EXPECT_EQ(vehicle(number)->currentAcceleration(), 0) << number;
        EXPECT_TRUE(Request("Stopped").call(*vehicle(number)).getBoolean()) << number;
    }
}

// The tractor reaches the end of the track at 28 while both branches are failed: the train
// waits there as one and nothing of it is due. Repaired at 35, "A" releases the tractor: its
// wagon restarts before the tractor's move step is handled, and being close behind it runs into
// it at once (3); the tractor's step onto "A" then takes the train along.
TEST_F(VehicleTrainTest, ReleasedAtTheTrackEndTheTractorMovesOffWithItsTrainRestarted) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    for (NW_Way* branch : branches) {
        ASSERT_EQ(Request("startFailure")
                      .number(10, TransientObject::kindTime)
                      .call(*branch)
                      .getErrorNumber(),
                  0u);
    }
    EXPECT_EQ(eventsOnTo(36),
              (std::vector<std::string>{
                  "Arrival        28.0000 .Transporter:1 (.Model.T) -> 35 8 .Model.A, 35 8 "
                  ".Model.B",
                  "Failure end    35.0000 .Model.A -> 35 2 .Transporter:1, 35 8 .Model.B, 35 3 "
                  ".Transporter:2",
                  "Arrival        35.0000 .Transporter:1 (.Model.A) -> 35 8 .Model.B, 36 5 "
                  ".Transporter:1",
                  "Failure end    35.0000 .Model.B -> 36 5 .Transporter:1"}));
    runOn(38);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branches.front()) << number;
    }
}

// At the fork the tractor's driving control does not choose: the whole train waits at the end
// of the track, every member of it, with nothing due.
TEST_F(VehicleTrainTest, WaitingForItsDrivingControlTheWholeTrainWaits) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    TestMethod* driving = method(frame, "Drive");
    driving->core().setSource("\n");
    ASSERT_EQ(Request("DriveCtrl").object(driving).assign(*vehicle(1)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    EXPECT_EQ(eventsOnTo(40),
              std::vector<std::string>{"Arrival        28.0000 .Transporter:1 (.Model.T) -> "});
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(vehicle(number)->hasFlag(MatToken::waiting)) << number;
        EXPECT_EQ(vehicle(number)->stateBits(), 0x100u) << number;
    }
}

// The second fails at 25 for 2 s and holds its train; repaired, it restarts every member from
// the head. Without acceleration the train drives on with the tractor's arrival due at 30;
// with acceleration each member speeds up and has its speed event at 28, the first of which
// settles the train.
class RepairedWagonTest : public VehicleTrainTest, public testing::WithParamInterface<bool> {};

TEST_P(RepairedWagonTest, ARepairedWagonRestartsItsTrainFromTheHead) {
    buildAndRunUp(0);
    ASSERT_EQ(
        Request("AccelerationEnabled").boolean(GetParam()).assign(*transporter).getErrorNumber(),
        0u);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(Request("startFailure")
                  .number(2, TransientObject::kindTime)
                  .call(*vehicle(2))
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(pendingEvents(), "27 8 .Transporter:2");
    const std::vector<std::string> expected =
        GetParam() ? std::vector<std::string>{"Failure end    27.0000 .Transporter:2 -> 28 48 "
                                              ".Transporter:1, 28 48 .Transporter:2, 28 48 "
                                              ".Transporter:3",
                                              "Unit accumulation 28.0000 .Transporter:1 -> 31 2 "
                                              ".Transporter:1"}
                   : std::vector<std::string>{
                         "Failure end    27.0000 .Transporter:2 -> 30 2 .Transporter:1",
                         "Arrival        30.0000 .Transporter:1 (.Model.T) -> "};
    EXPECT_EQ(eventsOnTo(31), expected);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAcceleration, RepairedWagonTest, testing::Bool());

// The branches pull their units in by an Unblock Control that takes nobody. A train going
// forwards is pulled in past it, the last wagon too, as no control could move a wagon: the
// control is never called and the whole train drives onto the branch.
TEST_F(VehicleTrainTest, ATrainIsPulledOntoTheNextTrackPastItsUnblockControl) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"), std::vector<std::string>{});
    TestMethod* pull = method(frame, "Pull");
    pull->core().setSource(".Model.calls := .Model.calls + 1\n");
    PathVar path;
    path.assignObject(pull);
    for (NW_Way* branch : branches)
        MatCarrier::carrierOf(branch)->setControl(MatCarrier::Control::pull, &path, true);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(31);
    Interpreter::runPending();
    EXPECT_EQ(Request("calls").call(*frame).getInteger(), 0);
    NwObj* branch = vehicle(1)->stationNode();
    ASSERT_NE(branch, track);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branch) << number;
        EXPECT_NEAR(frontOf(number), 4 - number, 1e-9) << number;
    }
}

// Uncoupled, a tractor is a vehicle like any other: the branch's Unblock Control is asked and,
// taking nobody, keeps it at the exit of its track.
TEST_F(VehicleTrainTest, AnUncoupledTractorIsLeftToTheUnblockControl) {
    buildAndRunUp(0, 3, true);
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"), std::vector<std::string>{});
    TestMethod* pull = method(frame, "Pull");
    pull->core().setSource(".Model.calls := .Model.calls + 1\n");
    PathVar path;
    path.assignObject(pull);
    for (NW_Way* branch : branches)
        MatCarrier::carrierOf(branch)->setControl(MatCarrier::Control::pull, &path, true);
    ASSERT_FALSE(vehicle(1)->isCoupled());
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(31);
    Interpreter::runPending();
    EXPECT_GT(Request("calls").call(*frame).getInteger(), 0);
    EXPECT_EQ(vehicle(1)->stationNode(), track);
}

// Standing at the exit of the track, neither the tractor nor its wagon can be transferred or
// inserted elsewhere by a method: only the first member is moved, and only with "move". The
// wagon is refused so before its arguments are looked at.
TEST_F(VehicleTrainTest, ACoupledTransporterIsNeitherTransferredNorInserted) {
    buildAndRunUp(0);
    auto* aside = add<Place>("Aside");
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(30);
    ASSERT_NEAR(frontOf(1), 20, 1e-9);
    struct Case {
        const char* member;
        int number;
        bool withDestination;
        double position; // -1: none given
    };
    const Case cases[] = {
        {"transfer", 1, true, -1}, {"transfer", 2, true, -1}, {"insert", 1, true, -1},
        {"insert", 2, true, -1},   {"move", 2, true, -2},     {"move", 2, false, -1},
    };
    for (const Case& c : cases) {
        NwObjRequest request(c.member);
        if (c.withDestination)
            request.object(aside);
        if (c.position != -1)
            request.real(c.position);
        ASSERT_TRUE(request.call(*vehicle(c.number))) << c.member << c.number;
        EXPECT_EQ(request.errorText(), MatToken::trainMoveText) << c.member << c.number;
        EXPECT_EQ(vehicle(c.number)->stationNode(), track) << c.member << c.number;
    }
    EXPECT_EQ(MatCarrier::carrierOf(aside)->unitCount(), 0);
}

// The track fails at 25 for 2 s under the train driving on it: every member waits and halts
// with nothing due; working again, the train drives on from its tractor, without acceleration
// to the tractor's arrival at 30, with acceleration through the members' speed events at 28, the
// first of which settles the train.
class FailedTrackTest : public VehicleTrainTest, public testing::WithParamInterface<bool> {};

TEST_P(FailedTrackTest, WhenItsTrackWorksAgainTheTrainDrivesOnFromItsTractor) {
    buildAndRunUp(0);
    ASSERT_EQ(
        Request("AccelerationEnabled").boolean(GetParam()).assign(*transporter).getErrorNumber(),
        0u);
    coupleAll();
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(
        Request("startFailure").number(2, TransientObject::kindTime).call(*track).getErrorNumber(),
        0u);
    EXPECT_EQ(pendingEvents(), "27 8 .Model.T");
    const std::vector<std::string> expected =
        GetParam()
            ? std::vector<std::string>{"Failure end    27.0000 .Model.T -> 28 48 "
                                       ".Transporter:1, 28 48 .Transporter:2, 28 48 "
                                       ".Transporter:3",
                                       "Unit accumulation 28.0000 .Transporter:1 -> 31 2 "
                                       ".Transporter:1"}
            : std::vector<std::string>{"Failure end    27.0000 .Model.T -> 30 2 .Transporter:1",
                                       "Arrival        30.0000 .Transporter:1 (.Model.T) -> "};
    EXPECT_EQ(eventsOnTo(31), expected);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(frontOf(number), 21 - number, 1e-9) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAcceleration, FailedTrackTest, testing::Bool());

// The track's exit control runs for the first member of the train only, and moves it onto
// "B". The wagons take no step of the track: each is put where the rear of the member in front of
// it is, so the whole train drives onto "B" although the control moves no wagon.
TEST_F(VehicleTrainTest, ATracksExitControlRunsOnlyForTheFirstMemberOfATrain) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    ASSERT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"), std::vector<std::string>{});
    TestMethod* leave = method(frame, "Leave");
    leave->core().setSource(".Model.calls := .Model.calls + 1\n"
                            "if @.IsTractor then\n"
                            "  @.move(.Model.B)\n"
                            "end\n");
    PathVar path;
    path.assignObject(leave);
    MatCarrier::carrierOf(track)->setControl(MatCarrier::Control::exit, &path, true);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    // The tractor waits at the exit for the control, which the host runs after the event.
    runOn(28.5);
    Interpreter::runPending();
    runOn(31);
    Interpreter::runPending();
    EXPECT_EQ(Request("calls").call(*frame).getInteger(), 1);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branches.back()) << number;
        EXPECT_NEAR(frontOf(number), 4 - number, 1e-9) << number;
    }
}

// Told that the watched wagon waits, it notes the current speeds of every member of the train.
class SpeedsWhenWaiting : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        std::string line;
        for (Vehicle* member : train)
            line += (line.empty() ? "" : " ") +
                    std::to_string(static_cast<int>(member->currentSpeed()));
        seen.push_back(line);
    }

    std::vector<Vehicle*> train;
    std::vector<std::string> seen;
};

// The tractor is on "A" when the branch's entrance is locked at 28.5: the second member is
// refused there at 29 and waits at the exit of "T". The member in front of it has halted by the
// time it waits, the member behind it only halts after; then the whole train stands. Unlocked at
// 29, "A" lets the waiting member in and the train drives on onto it whole.
TEST_F(VehicleTrainTest, AMemberWaitingAtTheExitWaitsAfterTheMembersInFrontOfItHalted) {
    buildAndRunUp(0, 3, true);
    coupleAll();
    NW_Way* a = branches.front();
    SpeedsWhenWaiting speeds;
    speeds.train = {vehicle(1), vehicle(2), vehicle(3)};
    std::uint64_t entry = 0;
    ZYQ_TableString waitingName("Waiting");
    ASSERT_NE(vehicle(2)->addObserver(entry, &speeds, waitingName.getEntry()), nullptr);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(28.5);
    ASSERT_EQ(vehicle(1)->stationNode(), a);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*a).getErrorNumber(), 0u);
    runOn(30);
    EXPECT_EQ(speeds.seen, std::vector<std::string>{"0 1 1"});
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
    }
    EXPECT_NEAR(frontOf(1), 1, 1e-9);
    EXPECT_EQ(vehicle(2)->stationNode(), track);
    // Nothing is due: the model stands from 29, when it is unlocked.
    ASSERT_EQ(controller->now(), 29);
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(*a).getErrorNumber(), 0u);
    runOn(33);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), a) << number;
        EXPECT_NEAR(frontOf(number), 6 - number, 1e-9) << number;
    }
    vehicle(2)->removeObserver(&speeds, entry);
}

// An accelerating train whose tractor stands behind an uncoupled transporter: let go at 27, the
// transporter speeds up to its 1 m/s by 28 and the train follows it close behind. Set to 2 m/s at
// 27.5, the train keeps the pace of the transporter ahead. That one's front reaches the end of
// the track at 32.5 and it goes into Unload; only then does the train speed up, from 1 m/s with
// its front at 19, reaching the end of the track at 33 + sqrt(3) - 1, where it stops, Unload
// being no track. The model then stands from 37.5, when Unload lets its transporter go.
TEST_F(VehicleTrainTest, AFasterTrainKeepsThePaceOfTheTransporterAheadUntilItHasGone) {
    buildAndRunUp(0, 4);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(3)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(4)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(27.5);
    ASSERT_EQ(
        Request("Speed").number(2, TransientObject::kindSpeed).assign(*vehicle(2)).getErrorNumber(),
        0u);
    runOn(30);
    for (int number = 1; number <= 4; ++number) {
        EXPECT_NEAR(frontOf(number), 18.5 - number, 1e-9) << number;
        EXPECT_NEAR(vehicle(number)->currentSpeed(), 1, 1e-9) << number;
    }
    runOn(33);
    EXPECT_EQ(vehicle(1)->stationNode(), unload);
    for (int number = 2; number <= 4; ++number) {
        EXPECT_NEAR(frontOf(number), 21.625 - number, 1e-9) << number;
    }
    const std::vector<std::string> trace = runOn(60);
    EXPECT_NE(arrival(trace, 2).find(" 33.2321 "), std::string::npos)
        << testing::PrintToString(trace);
    EXPECT_EQ(controller->now(), 37.5);
    for (int number = 2; number <= 4; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), track) << number;
        EXPECT_NEAR(frontOf(number), 22 - number, 1e-9) << number;
        EXPECT_EQ(vehicle(number)->currentSpeed(), 0) << number;
    }
}

// A train crossing from one track onto another: forwards at the fork onto "B", the second exit,
// which the tractor's destination names; backwards from the start of "T" onto "X".
struct CrossingCase {
    const char* name;
    bool backwards;
};

class TrainCrossingTest : public VehicleTrainTest,
                          public testing::WithParamInterface<CrossingCase> {};

TEST_P(TrainCrossingTest, AfterEveryEventEachWagonIsWhereTheMemberItFollowsEnds) {
    const CrossingCase& c = GetParam();
    sideTrack = c.backwards;
    buildAndRunUp(0, 3, !c.backwards);
    coupleAll();
    NwObj* target = c.backwards ? static_cast<NwObj*>(side) : branches.back();
    if (c.backwards) {
        ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    } else {
        ASSERT_EQ(Request("Destination").object(target).assign(*vehicle(1)).getErrorNumber(), 0u);
    }
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    std::vector<std::string> apart;
    runOn(c.backwards ? 45 : 31, [&] {
        for (int number = 1; number <= 3; ++number)
            if (std::string text = leadingEndApart(number); !text.empty())
                apart.push_back(text);
    });
    EXPECT_EQ(apart, std::vector<std::string>{});
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), target) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(ForwardsAndBackwards, TrainCrossingTest,
                         testing::Values(CrossingCase{"ForwardsOntoTheSecondExit", false},
                                         CrossingCase{"BackwardsOntoTheSideTrack", true}),
                         [](const testing::TestParamInfo<CrossingCase>& info) {
                             return std::string(info.param.name);
                         });

// A train with acceleration crossing tracks each shorter than a transporter, the last of them
// forking to "A" and "B", which it sends its units to in turn: a member lies on two or three
// tracks at a time. A last wagon of 2.5 m covers a whole track and more. After every event each
// wagon's front is where the rear of the member in front of it is, and the couplings hold both
// ways; the train stops whole at the end of the branch its tractor took.
struct ShortTracksCase {
    const char* name;
    std::vector<double> lengths;
    double lastWagonLength;
};

class ShortTracksTest : public VehicleTrainTest,
                        public testing::WithParamInterface<ShortTracksCase> {};

TEST_P(ShortTracksTest, TheTrainCrossesTracksShorterThanItsMembersWhole) {
    const ShortTracksCase& c = GetParam();
    shortTracks = c.lengths;
    buildAndRunUp(0, 3, true);
    ASSERT_EQ(Request("setLength")
                  .number(c.lastWagonLength, TransientObject::kindLength)
                  .integer(MatToken::keepFront)
                  .call(*vehicle(3))
                  .getErrorNumber(),
              0u);
    coupleAll();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Acceleration")
                  .number(0.05, TransientObject::kindAcceleration)
                  .assign(*vehicle(1))
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    std::vector<std::string> faults;
    runOn(60, [&] {
        for (int number = 1; number <= 3; ++number)
            for (std::string text : {leadingEndApart(number), couplingApart(number)})
                if (!text.empty())
                    faults.push_back(text);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
    NwObj* branch = vehicle(1)->stationNode();
    ASSERT_TRUE(branch == branches.front() || branch == branches.back());
    double front = 10;
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(vehicle(number)->stationNode(), branch) << number;
        EXPECT_NEAR(frontOf(number), front, 1e-9) << number;
        front -= vehicle(number)->extent();
    }
    EXPECT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    EXPECT_EQ(vehicle(3)->frontVehicle(), vehicle(2));
}

INSTANTIATE_TEST_SUITE_P(ShorterThanATransporter, ShortTracksTest,
                         testing::Values(ShortTracksCase{"TwoTracks", {0.6, 0.4}, 1},
                                         ShortTracksCase{"ThreeTracks", {0.5, 0.3, 0.7}, 1},
                                         ShortTracksCase{
                                             "AWagonLongerThanATrack", {0.6, 0.4}, 2.5}),
                         ParamName<&ShortTracksCase::name>());

// A transporter driving backwards over tracks shorter than itself: at the start of each its rear
// goes on to the track behind it, though its booking point still lies on the track ahead. At
// 1 m/s its rear leaves "S1" for "T" at 29, and at 40 it lies at 9.
TEST_F(VehicleTrainTest, ATransporterDrivesBackwardsOverTracksShorterThanItself) {
    shortTracks = {0.6, 0.4};
    buildAndRunUp(0, 1, true);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(25);
    ASSERT_EQ(vehicle(1)->stationNode(), branches.front());
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(40);
    EXPECT_EQ(controller->now(), 40);
    EXPECT_EQ(vehicle(1)->stationNode(), track);
    const auto [element, at] = endOf(*vehicle(1), true);
    EXPECT_EQ(element->stationNode(), track);
    EXPECT_NEAR(at, 9, 1e-9);
}

// Where a wagon that its track would pass on is put: at the trailing end of the member it drives
// after, on that member's element, as the position of its own front; where that end lies just at
// the start of the next track (driving backwards: at the end of the one before), at that
// track's entry place. Standing on "T" the ends are inside the track; held at the exit of "T"
// while "A" (or "X", backwards) is locked, the member in front has just come onto the track.
struct FollowedPlaceCase {
    const char* name;
    bool backwards;
    bool held;
    const char* track;
    double position;
};

class FollowedPlaceTest : public VehicleTrainTest,
                          public testing::WithParamInterface<FollowedPlaceCase> {};

TEST_P(FollowedPlaceTest, AWagonIsPutAtTheEndOfTheMemberItDrivesAfter) {
    const FollowedPlaceCase& c = GetParam();
    sideTrack = c.backwards;
    buildAndRunUp(0, 3, !c.backwards);
    coupleAll();
    if (c.backwards) {
        ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    }
    if (c.held) {
        NwObj* next = c.backwards ? static_cast<NwObj*>(side) : branches.front();
        ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
        // The first member comes onto the next track: forwards at 28, backwards at 35.
        runOn(c.backwards ? 35.5 : 28.5);
        ASSERT_EQ(endOf(*vehicle(c.backwards ? 3 : 1), true).first->stationNode(), next);
        ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*next).getErrorNumber(), 0u);
        runOn(c.backwards ? 37 : 30);
        ASSERT_EQ(vehicle(2)->stationNode(), track);
    }
    for (int number = 1; number <= 3; ++number)
        vehicle(number)->updatePosition(*controller, false);
    ProdElement* element = nullptr;
    double position = 0;
    ASSERT_TRUE(vehicle(2)->followedPlace(*controller, element, position));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->stationNode()->getName(), std::string(c.track));
    EXPECT_NEAR(position, c.position, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    EndsOfTheMemberInFront, FollowedPlaceTest,
    testing::Values(FollowedPlaceCase{"ForwardsOnTheTrack", false, false, "T", 14},
                    FollowedPlaceCase{"ForwardsAtTheStartOfTheNext", false, true, "A", -1},
                    FollowedPlaceCase{"BackwardsOnTheTrack", true, false, "T", 14},
                    FollowedPlaceCase{"BackwardsAtTheEndOfTheOneBefore", true, true, "X", -1}),
    ParamName<&FollowedPlaceCase::name>());

// Uncoupled transporters over tracks shorter than themselves, the first speeding up (0.05 m/s²
// from standing at 15 on "T" at 23, so 1 m/s after 10 m, at 43 at 4 on "A"), the one behind at
// its own 1 m/s without acceleration: apart from it, the second does not take the first's
// acceleration, and both drive on to their branches.
TEST_F(VehicleTrainTest, ATransporterBehindAnAcceleratingOneKeepsItsOwnSpeed) {
    shortTracks = {0.6, 0.4};
    buildAndRunUp(0, 3, true);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle(1)).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Acceleration")
                  .number(0.05, TransientObject::kindAcceleration)
                  .assign(*vehicle(1))
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(45);
    EXPECT_EQ(controller->now(), 45);
    EXPECT_EQ(vehicle(1)->stationNode(), branches.front());
    EXPECT_NEAR(frontOf(1), 6, 1e-9);
    EXPECT_EQ(vehicle(2)->stationNode(), branches.back());
    EXPECT_NEAR(vehicle(2)->currentSpeed(), 1, 1e-9);
}

} // namespace
