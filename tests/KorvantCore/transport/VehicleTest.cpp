// A vehicle on its own: the values a new class owns, what a derived vehicle inherits and
// writes, the keyword text read back, and the refusals of its members.
#include "KorvantCore/transport/Vehicle.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class VehicleTest : public ObjectModelTest {
protected:
    Vehicle* makeClass() {
        auto* made = new Vehicle(nullptr, NwObj::modeNewClass);
        made->setName("Transporter", 11);
        root->adopt(made, false);
        return made;
    }
    std::string write(Vehicle& vehicle) {
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(vehicle.writeTo(writer)); });
    }
    // The vehicle a text reads as, relocated and through both phases after loading.
    std::unique_ptr<MatToken> read(const std::string& text) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        std::unique_ptr<MatToken> unit(file.read().readUnit());
        if (!unit)
            return nullptr;
        unit->relocate();
        unit->afterLoad(0);
        unit->afterLoad(1);
        return unit;
    }
    // The vehicle's own keywords that the text holds, in order: those of the vehicle's block
    // itself, from the first one that the unit's keys do not share.
    static std::vector<std::string> vehicleKeywordsIn(const std::string& text) {
        std::vector<std::string> found;
        std::istringstream lines(text);
        std::string line;
        int depth = 0;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string keyword;
            words >> keyword;
            const bool opens = !line.empty() && line.back() == '{';
            if (keyword == "}")
                --depth;
            const bool shared = keyword == "chStat" || keyword == "statistics";
            if (depth == 1 && Vehicle::keywords.find(keyword.c_str()) != 0 &&
                (!found.empty() || !shared))
                found.push_back(keyword);
            if (opens)
                ++depth;
        }
        return found;
    }
    // A new class outside any folder: its text names no location.
    std::unique_ptr<Vehicle> looseClass() {
        return std::make_unique<Vehicle>(nullptr, NwObj::modeNewClass);
    }
    static std::string message(std::uint32_t number) {
        return ResMessage::loadUtf8(number).formatUtf8();
    }

    KeywordTextFile file;
};

TEST_F(VehicleTest, ANewClassOwnsItsValuesAndCarriesAMatrixLoadingBay) {
    Vehicle* transporter = makeClass();
    EXPECT_EQ(transporter->speed(), 1);
    EXPECT_EQ(transporter->acceleration(), 1);
    EXPECT_EQ(transporter->braking(), 1);
    EXPECT_EQ(Request("Distance").call(*transporter).numericValue(), 1);
    EXPECT_TRUE(transporter->hasVehicleFlag(Vehicle::matrixLoadBay));
    EXPECT_NE(transporter->statistics(), nullptr);
    EXPECT_EQ((transporter->vehicleFlags() & Vehicle::ownVehicleValues), Vehicle::ownVehicleValues);
    EXPECT_EQ(transporter->furtherOwnFlags(), Vehicle::allFurtherOwn);
    EXPECT_NE(dynamic_cast<ArrayCarrier*>(transporter->getCarrier()), nullptr);
    EXPECT_TRUE(Request("ResStatOn").call(*transporter).getBoolean());
}

TEST_F(VehicleTest, ANewClassWritesItsOwnKeywordsAndADerivedOneOnlyTheSpeedSetOnIt) {
    Vehicle* transporter = makeClass();
    const std::vector<std::string> own = vehicleKeywordsIn(write(*transporter));
    for (const char* keyword : {"speed",
                                "acceleration",
                                "braking",
                                "backwards",
                                "accEnabled",
                                "Distance",
                                "BatteryUsed",
                                "Charge",
                                "Reserve",
                                "Capacity",
                                "ChargeCurrent",
                                "BasicConsumption",
                                "DriveConsumption",
                                "matrixLoadBay",
                                "autoRouting",
                                "currentFinalspeed",
                                "isTractor",
                                "chStat",
                                "statistics",
                                "startDelayDuration"})
        EXPECT_NE(std::find(own.begin(), own.end(), keyword), own.end()) << keyword;

    auto* derived = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    std::unique_ptr<Vehicle> owned(derived);
    const std::vector<std::string> inherited = vehicleKeywordsIn(write(*derived));
    EXPECT_EQ(inherited, (std::vector<std::string>{"currentFinalspeed", "trainPartsAlreadyHandled",
                                                   "statistics", "startDelayDuration"}));
    ASSERT_EQ(
        Request("Speed").number(2, TransientObject::kindSpeed).assign(*derived).getErrorNumber(),
        0u);
    const std::vector<std::string> withSpeed = vehicleKeywordsIn(write(*derived));
    EXPECT_EQ(withSpeed.front(), "speed");
    EXPECT_EQ(withSpeed.size(), inherited.size() + 1);
    auto ownership = [&](const char* member) {
        Request request(member);
        request.call(*derived);
        return request.access().ownership;
    };
    EXPECT_EQ(ownership("Acceleration"), 0);
    EXPECT_EQ(ownership("Speed"), 1);
}

TEST_F(VehicleTest, ASpeedReadBeforeTheCurrentFinalSpeedKeepsBoth) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    ASSERT_EQ(Request("Speed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    std::string text = write(*transporter);
    const std::size_t at = text.find("currentFinalspeed 2");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string("currentFinalspeed 2").size(), "currentFinalspeed 0");
    std::unique_ptr<MatToken> unit = read(text);
    auto* vehicle = dynamic_cast<Vehicle*>(unit.get());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->speed(), 2);
    EXPECT_EQ(vehicle->currentFinalspeed(), 0);
    // Written again, it writes the text it was read from.
    EXPECT_EQ(write(*vehicle), text);
}

// A route's count that is negative or promises more entries than its line holds refuses the
// text rather than sizing the route from it.
TEST_F(VehicleTest, ARouteCountThatTheLineDoesNotHoldRefusesTheText) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    const std::string text = write(*transporter);
    const std::size_t at = text.find("currentFinalspeed");
    ASSERT_NE(at, std::string::npos);
    for (const char* route : {"route -1\n", "route 5 1 2\n", "route 2147483647\n"}) {
        std::string damaged = text;
        damaged.insert(at, route);
        std::unique_ptr<MatToken> unit = read(damaged);
        EXPECT_EQ(file.reader().formatError(), ObjFileReader::FormatError::countOutOfRange)
            << route;
    }
}

TEST_F(VehicleTest, InfiniteSpeedReadsMinusOneAndNegativeValuesAreRefused) {
    Vehicle* transporter = makeClass();
    ASSERT_EQ(Request("Speed")
                  .number(-1, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    EXPECT_TRUE(std::isinf(transporter->speed()));
    EXPECT_EQ(Request("Speed").call(*transporter).numericValue(), -1);
    struct Refusal {
        const char* member;
        double value;
        std::uint32_t message;
    };
    for (const Refusal& refusal : {Refusal{"Speed", -2, 8619}, Refusal{"Acceleration", -1, 8611},
                                   Refusal{"Deceleration", -1, 9219}, Refusal{"Distance", -1, 8634},
                                   Refusal{"TargetPosition", 5, 9095}}) {
        Request request(refusal.member);
        EXPECT_EQ(request.number(refusal.value).assign(*transporter).getErrorNumber(),
                  refusal.message)
            << refusal.member;
    }
    ASSERT_EQ(Request("StartDelayDuration")
                  .number(2, TransientObject::kindTime)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    EXPECT_NE(Request("StartDelayDuration")
                  .number(-1, TransientObject::kindTime)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(Request("StartDelayDuration").call(*transporter).numericValue(), 2);
    EXPECT_TRUE(std::isinf(transporter->speed())) << "a refused write changes nothing";
    EXPECT_EQ(transporter->acceleration(), 1);
}

TEST_F(VehicleTest, AClassPassesItsSpeedToTheDerivedVehiclesThatDoNotOwnOne) {
    Vehicle* transporter = makeClass();
    std::unique_ptr<Vehicle> inheriting(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    std::unique_ptr<Vehicle> owning(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    ASSERT_EQ(Request("Speed").number(4).assign(*owning).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Speed").number(3).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Deceleration").number(0.5).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_EQ(inheriting->speed(), 3);
    EXPECT_EQ(inheriting->currentFinalspeed(), 3);
    EXPECT_EQ(inheriting->braking(), 0.5);
    EXPECT_EQ(owning->speed(), 4);
    EXPECT_EQ(owning->braking(), 0.5);
}

// The statistics members read the figures of the record: two failures of 10 s and 20 s give
// the mean 15 s and the deviation of the square root of 50; a deleted instance's figures stay
// with its class, the distance it travelled does not.
TEST_F(VehicleTest, FailureFiguresReachTheMembersAndADeletedInstancesStayWithItsClass) {
    Vehicle* transporter = makeClass();
    auto* instance = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    ASSERT_NE(instance->statistics(), nullptr);
    VehicleStatistics& record = *instance->statistics();
    record.begin(VehicleStatistics::fault, -40);
    record.end(VehicleStatistics::fault, -30);
    record.begin(VehicleStatistics::fault, -25);
    record.end(VehicleStatistics::fault, -5);
    record.traveledDist = 12;
    EXPECT_EQ(Request("StatTspFailCount").call(*instance).getInteger(), 2);
    EXPECT_DOUBLE_EQ(Request("StatTspFailTime").call(*instance).numericValue(), 30);
    EXPECT_DOUBLE_EQ(Request("StatTspFailMu").call(*instance).numericValue(), 15);
    EXPECT_NEAR(Request("StatTspFailDelta").call(*instance).numericValue(), std::sqrt(50.0), 1e-12);
    EXPECT_DOUBLE_EQ(Request("StatTraveledDistance").call(*instance).numericValue(), 12);
    EXPECT_EQ(Request("StatTspFailCount").call(*transporter).getInteger(), 2)
        << "a class reports its live instances";
    instance->destroyNow();
    EXPECT_EQ(Request("StatTspFailCount").call(*transporter).getInteger(), 2);
    EXPECT_DOUBLE_EQ(Request("StatTspFailMu").call(*transporter).numericValue(), 15);
    EXPECT_EQ(Request("StatTraveledDistance").call(*transporter).numericValue(), 0);
}

} // namespace
