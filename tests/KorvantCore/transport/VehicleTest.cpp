// A vehicle on its own: the values a new class owns, what a derived vehicle inherits and
// writes, the keyword text read back, and the refusals of its members.
#include "KorvantCore/transport/Vehicle.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/transport/TransporterModel.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class VehicleTest : public ObjectModelTest {
protected:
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
    // For every icon of the object, the points of each of its animation structures.
    using IconStructures = std::vector<std::vector<std::vector<AniObject::Point>>>;
    static IconStructures structuresOf(const NwIcon& object) {
        IconStructures icons;
        for (std::int32_t i = 0; i < object.icons().count(); ++i) {
            auto& structures = icons.emplace_back();
            for (const AniObject& structure : object.icons().at(i).structures)
                structures.push_back(structure.points());
        }
        return icons;
    }

    KeywordTextFile file;
};

TEST_F(VehicleTest, ANewClassOwnsItsValuesAndCarriesAMatrixLoadingBay) {
    Vehicle* transporter = TransporterModel::addClass(*root);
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

TEST_F(VehicleTest, ANewClassShowsThePredefinedVehicleIconAndOneToBeReadShowsNone) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    const TolvaneImage* predefined = PredefinedIcons::find(Vehicle::iconNameId);
    ASSERT_NE(predefined, nullptr);
    ASSERT_EQ(transporter->icons().count(), 2);
    EXPECT_EQ(transporter->icons().current(), 1);
    EXPECT_EQ(transporter->icons().currentIcon().name, predefined->name);
    EXPECT_EQ(transporter->icons().currentIcon().bitmap, predefined->bitmap);

    const std::string first = write(*transporter);
    const std::unique_ptr<MatToken> copy = read(first);
    auto* vehicle = dynamic_cast<Vehicle*>(copy.get());
    ASSERT_NE(vehicle, nullptr) << first;
    EXPECT_EQ(write(*vehicle), first);
    ASSERT_EQ(copy->icons().count(), 2);
    EXPECT_EQ(copy->icons().currentIcon().name, predefined->name);
    EXPECT_EQ(*copy->icons().currentIcon().bitmap, *predefined->bitmap);

    Vehicle empty(nullptr, NwObj::modeCopy);
    EXPECT_EQ(empty.icons().count(), 0);
}

TEST_F(VehicleTest, ANewClassWritesItsOwnKeywordsAndADerivedOneOnlyTheSpeedSetOnIt) {
    Vehicle* transporter = TransporterModel::addClass(*root);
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
                                "failureManager",
                                "startDelayDuration"})
        EXPECT_NE(std::find(own.begin(), own.end(), keyword), own.end()) << keyword;

    auto* derived = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    std::unique_ptr<Vehicle> owned(derived);
    const std::vector<std::string> inherited = vehicleKeywordsIn(write(*derived));
    EXPECT_EQ(inherited,
              (std::vector<std::string>{"currentFinalspeed", "trainPartsAlreadyHandled",
                                        "statistics", "failureManager", "startDelayDuration"}));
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

// A route's count that promises more entries than its line holds refuses the text rather than
// sizing the route from it.
TEST_F(VehicleTest, ARouteCountThatTheLineDoesNotHoldRefusesTheText) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    const std::string text = write(*transporter);
    const std::size_t at = text.find("currentFinalspeed");
    ASSERT_NE(at, std::string::npos);
    for (const char* route : {"route 5 1 2\n", "route 2147483647\n", "route 1\n"}) {
        std::string damaged = text;
        damaged.insert(at, route);
        std::unique_ptr<MatToken> unit = read(damaged);
        EXPECT_EQ(file.reader().formatError(), ObjFileReader::FormatError::countOutOfRange)
            << route;
    }
}

// A negative route count reads as an empty route; the rest of the text is read as written.
TEST_F(VehicleTest, ANegativeRouteCountReadsAnEmptyRoute) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    const std::string text = write(*transporter);
    const std::size_t at = text.find("currentFinalspeed");
    ASSERT_NE(at, std::string::npos);
    for (const char* route : {"route -1\n", "route -7\n"}) {
        std::string negative = text;
        negative.insert(at, route);
        std::unique_ptr<MatToken> unit = read(negative);
        EXPECT_EQ(file.reader().formatError(), ObjFileReader::FormatError::none) << route;
        auto* vehicle = dynamic_cast<Vehicle*>(unit.get());
        ASSERT_NE(vehicle, nullptr) << route;
        EXPECT_EQ(vehicle->routeSize(), 0u) << route;
        EXPECT_EQ(write(*vehicle), text) << route;
    }
}

TEST_F(VehicleTest, InfiniteSpeedReadsMinusOneAndNegativeValuesAreRefused) {
    Vehicle* transporter = TransporterModel::addClass(*root);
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
    const double nan = std::nan("");
    const double endless = std::numeric_limits<double>::infinity();
    for (const Refusal& refusal :
         {Refusal{"Speed", -2, 8619}, Refusal{"Acceleration", -1, 8611},
          Refusal{"Deceleration", -1, 9219}, Refusal{"Distance", -1, 8634},
          Refusal{"TargetPosition", 5, 9095}, Refusal{"Speed", nan, 8634},
          Refusal{"Acceleration", nan, 8634}, Refusal{"Acceleration", endless, 8634},
          Refusal{"Deceleration", nan, 8634}, Refusal{"Deceleration", endless, 8634},
          Refusal{"Distance", nan, 8634}, Refusal{"Distance", endless, 8634}}) {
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
    EXPECT_EQ(Request("Deceleration").call(*transporter).numericValue(), 1);
    EXPECT_EQ(Request("Distance").call(*transporter).numericValue(), 1);
}

TEST_F(VehicleTest, AClassPassesItsSpeedToTheDerivedVehiclesThatDoNotOwnOne) {
    Vehicle* transporter = TransporterModel::addClass(*root);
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
    Vehicle* transporter = TransporterModel::addClass(*root);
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

// A class's failure profile is written in its "failureManager" block and read back with it; an
// instance derived from the class has the profile too, and the vehicle answers the failure
// members.
TEST_F(VehicleTest, AClassesFailureProfileIsSavedWithItAndReachesItsInstances) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    transporter->failures().addNamedFailure("Breakdown");
    ASSERT_EQ(Request("FailDuration")
                  .number(30, TransientObject::kindTime)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    const std::string text = write(*transporter);
    ASSERT_NE(text.find("failureManager {"), std::string::npos) << text;
    ASSERT_NE(text.find("Breakdown"), std::string::npos) << text;
    std::unique_ptr<MatToken> unit = read(text);
    auto* vehicle = dynamic_cast<Vehicle*>(unit.get());
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->failures().count(), 1);
    EXPECT_STREQ(vehicle->failures().at(0).name(), "Breakdown");
    EXPECT_EQ(Request("FailDuration").call(*vehicle).numericValue(), 30);
    EXPECT_EQ(write(*vehicle), text);

    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    ASSERT_EQ(derived->failures().count(), 1);
    EXPECT_STREQ(derived->failures().at(0).name(), "Breakdown");
    EXPECT_FALSE(Request("Failed").call(*derived).getBoolean());
    const ZYQ_TableString failDuration("FailDuration");
    EXPECT_EQ(derived->memberId(failDuration.getEntry()),
              (FailureManager::classNumber << 16) +
                  FailureManager::members.find(failDuration.getEntry())->id);
    EXPECT_FALSE(derived->canAddUserAttribute(failDuration.getEntry()));
}

// Older files keep the statistics in keys of the vehicle itself: they fill the record, the
// stop by hand is taken, the beginnings of the old intervals are passed over; without a record
// they are read and dropped, and the keys after them are still read.
TEST_F(VehicleTest, StatisticsKeysOfOlderFilesFillTheRecord) {
    std::unique_ptr<Vehicle> transporter = looseClass();
    std::string text = write(*transporter);
    const std::size_t at = text.find("failureManager {");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string older = "ord_occTime 7\nfaultCnt 2\nfaultTime 30\nfaultSquare 500\n"
                              "pauseCnt 1\npauseTime 4\norderBegin 3\nstartStat 1\n"
                              "inFault False\nuserStop True\n";
    text.insert(at, older);
    std::unique_ptr<MatToken> unit = read(text);
    auto* vehicle = dynamic_cast<Vehicle*>(unit.get());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(Request("StatTspFailCount").call(*vehicle).getInteger(), 2);
    EXPECT_DOUBLE_EQ(Request("StatTspFailTime").call(*vehicle).numericValue(), 30);
    EXPECT_NEAR(Request("StatTspFailDelta").call(*vehicle).numericValue(), std::sqrt(50.0), 1e-12);
    EXPECT_EQ(Request("StatTspPausingCount").call(*vehicle).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatOrderOccTime").call(*vehicle).numericValue(), 7);
    EXPECT_TRUE(vehicle->hasFlag(MatToken::userStopped));

    ASSERT_EQ(Request("ResStatOn").boolean(false).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Speed").number(3).assign(*transporter).getErrorNumber(), 0u);
    std::string withoutRecord = write(*transporter);
    const std::size_t speed = withoutRecord.find("speed 3");
    ASSERT_NE(speed, std::string::npos) << withoutRecord;
    withoutRecord.insert(speed, "faultCnt 2\nfaultTime 30\n");
    unit = read(withoutRecord);
    vehicle = dynamic_cast<Vehicle*>(unit.get());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->statistics(), nullptr);
    EXPECT_EQ(vehicle->speed(), 3);
}

// The battery's values in ampere-hours and amperes, with their refusals: a charge below zero or
// above the capacity, a capacity not above zero (also with no charge) or not above the charge
// (also equal to it), negative currents and reserves. The capacity it has already is taken. A
// refused value changes nothing; the values set on a class reach its instances, and charging
// needs a run.
TEST_F(VehicleTest, BatteryValuesAreKeptWithinTheirLimitsAndReachTheInstances) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    struct Write {
        const char* member;
        double value;
        std::uint32_t message;
    };
    for (const Write& w :
         {Write{"BatCapacity", 5, 0}, Write{"BatCharge", 10, 8138}, Write{"BatCharge", -1, 8822},
          Write{"BatCharge", 2, 0}, Write{"BatCapacity", 0, 8574}, Write{"BatCapacity", 1, 8573},
          Write{"BatCapacity", 2, 8573}, Write{"BatCapacity", 5, 0}, Write{"BatCapacity", 5, 0},
          Write{"BatCharge", 0, 0}, Write{"BatCapacity", 0, 8574}, Write{"BatCharge", 2, 0},
          Write{"BatReserve", -1, 8621}, Write{"BatReserve", 0.5, 0},
          Write{"BatDriveCons", -1, 8621}, Write{"BatDriveCons", 4, 0}, Write{"BatBasicCons", 1, 0},
          Write{"BatChargeCurrent", -2, 8621}, Write{"BatChargeCurrent", 6, 0}}) {
        EXPECT_EQ(Request(w.member).number(w.value).assign(*transporter).getErrorNumber(),
                  w.message)
            << w.member << " " << w.value;
    }
    for (const char* member : {"BatCapacity", "BatCharge", "BatReserve", "BatDriveCons",
                               "BatBasicCons", "BatChargeCurrent"})
        for (double value : {std::nan(""), std::numeric_limits<double>::infinity()})
            EXPECT_EQ(Request(member).number(value).assign(*transporter).getErrorNumber(), 8634u)
                << member << " " << value;
    struct Read {
        const char* member;
        double value;
    };
    for (const Read& r :
         {Read{"BatCapacity", 5}, Read{"BatCharge", 2}, Read{"BatReserve", 0.5},
          Read{"BatDriveCons", 4}, Read{"BatBasicCons", 1}, Read{"BatChargeCurrent", 6}}) {
        EXPECT_DOUBLE_EQ(Request(r.member).call(*transporter).numericValue(), r.value) << r.member;
        Request inherited(r.member);
        EXPECT_DOUBLE_EQ(inherited.call(*derived).numericValue(), r.value) << r.member;
        EXPECT_EQ(inherited.access().ownership, 0) << r.member;
    }
    const std::string text = write(*transporter);
    EXPECT_NE(text.find("Capacity 18000"), std::string::npos) << "kept in ampere-seconds";
    ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("BatteryUsed").call(*derived).getBoolean());
    EXPECT_EQ(Request("BatCharging").boolean(true).assign(*transporter).getErrorNumber(), 8715u);
    EXPECT_FALSE(Request("BatCharging").call(*transporter).getBoolean());
    EXPECT_EQ(Request("StatBatChargeCount").call(*transporter).getInteger(), 0);
}

// The loading bay of a new class is a matrix: its type reads so, setting it again is taken,
// another type or a name that is no type is refused, and a matrix has no length to change.
// An empty loading bay takes each of the three types: a line of the transporter's length, an
// accumulating line that moves its units, or the matrix again; an unknown type is refused.
TEST_F(VehicleTest, TheEmptyLoadingBayTakesEachType) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    Request type("LoadBayType");
    EXPECT_STREQ(type.call(*transporter).getString(), "Matrix");
    EXPECT_EQ(type.access().ownership, 1);
    EXPECT_TRUE(Request("MatrixLoadBay").call(*transporter).getBoolean());
    EXPECT_EQ(Request("LoadBayType").text("matrix").assign(*transporter).getErrorNumber(), 0u);
    EXPECT_EQ(Request("MatrixLoadBay").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    const ProdElement* element = nullptr;
    EXPECT_EQ(Request("LoadBayType").text("Line").assign(*transporter).getErrorNumber(), 0u);
    EXPECT_STREQ(Request("LoadBayType").call(*transporter).getString(), "Line");
    EXPECT_STREQ(Request("LoadBayType").call(*derived).getString(), "Line") << "it follows";
    auto* line = dynamic_cast<SingleCarrier*>(transporter->getCarrier());
    ASSERT_NE(line, nullptr);
    element = line->getElement();
    ASSERT_NE(dynamic_cast<const PE_PassiveLine*>(element), nullptr);
    EXPECT_DOUBLE_EQ(element->length(), transporter->length());
    EXPECT_FALSE(line->active());
    EXPECT_DOUBLE_EQ(Request("LoadBayLength").call(*transporter).numericValue(),
                     transporter->length());
    EXPECT_EQ(Request("LoadBayLength").number(3).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(element->length(), 3);
    EXPECT_EQ(Request("LoadBayLength").number(-1).assign(*transporter).getErrorNumber(), 8621u);
    EXPECT_DOUBLE_EQ(Request("LoadBayLength").call(*transporter).numericValue(), 3);
    EXPECT_EQ(Request("LoadBayType").text("AccumulatingLine").assign(*transporter).getErrorNumber(),
              0u);
    line = dynamic_cast<SingleCarrier*>(transporter->getCarrier());
    ASSERT_NE(line, nullptr);
    EXPECT_NE(dynamic_cast<const PE_ActiveLine*>(line->getElement()), nullptr);
    EXPECT_TRUE(line->active());
    // The accumulating line's own settings are the loading bay's.
    EXPECT_EQ(Request("LoadBaySpeed")
                  .number(0.5, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    EXPECT_DOUBLE_EQ(Request("Speed").call(*line->getElement()).numericValue(), 0.5);
    EXPECT_DOUBLE_EQ(Request("LoadBaySpeed").call(*transporter).numericValue(), 0.5);
    EXPECT_EQ(Request("LoadBaySpeed")
                  .number(-2, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              8619u);
    EXPECT_EQ(Request("LoadBayBackwards").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Backwards").call(*line->getElement()).getBoolean());
    EXPECT_EQ(Request("MatrixLoadBay").boolean(false).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_STREQ(Request("LoadBayType").call(*transporter).getString(), "Line");
    EXPECT_EQ(Request("MatrixLoadBay").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_EQ(Request("LoadBayType").text("Pallet").assign(*transporter).getErrorNumber(), 8634u);
    EXPECT_TRUE(transporter->hasVehicleFlag(Vehicle::matrixLoadBay));
    EXPECT_NE(dynamic_cast<ArrayCarrier*>(transporter->getCarrier()), nullptr);
    EXPECT_NE(dynamic_cast<ArrayCarrier*>(derived->getCarrier()), nullptr);
    EXPECT_EQ(Request("LoadBayLength").call(*transporter).numericValue(), 0);
    EXPECT_EQ(Request("LoadBayLength").number(2).assign(*transporter).getErrorNumber(), 8685u);
}

// A derived transporter that owns its loading-bay type keeps its bay when its class changes
// type; that bay no longer follows the class's, so it keeps the transporters' resource type as
// its own and writes it.
TEST_F(VehicleTest, ABayThatStopsFollowingItsClasssKeepsItsResourceTypeAsItsOwn) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    auto& bay = *static_cast<MatCarrier*>(derived->getCarrier());
    ASSERT_EQ(bay.resourceType(), 2);
    ASSERT_FALSE(bay.owns(MatCarrier::ownResourceType)) << "it follows the class's bay";
    ASSERT_EQ(Request("LoadBayType").text("Matrix").assign(*derived).getErrorNumber(), 0u);
    ASSERT_TRUE(transporter->setLoadBayType(Vehicle::lineBay));
    ASSERT_EQ(derived->getCarrier(), &bay) << "its own type stays";
    EXPECT_TRUE(bay.owns(MatCarrier::ownResourceType));
    EXPECT_EQ(bay.resourceType(), 2);
    EXPECT_NE(write(*derived).find("\nresourceType 2"), std::string::npos);
}

// A derived transporter that owns its matrix while its class turns to an accumulating line
// keeps laying its carried units lengthwise, though it shared its class's graphics.
TEST_F(VehicleTest, ABayThatStopsFollowingItsClasssKeepsLayingItsUnitsItsOwnWay) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    transporter->setVectorGraphicsActive(true);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    derived->setVectorGraphicsActive(true);
    ASSERT_EQ(derived->vectorGraphics(), transporter->vectorGraphics()) << "shared at first";
    ASSERT_EQ(Request("LoadBayType").text("Matrix").assign(*derived).getErrorNumber(), 0u);
    ASSERT_TRUE(transporter->setLoadBayType(Vehicle::accumulatingLineBay));
    ASSERT_NE(transporter->vectorGraphics(), nullptr);
    EXPECT_EQ(transporter->vectorGraphics()->anilineDirection, 2);
    ASSERT_EQ(derived->loadBayType(), Vehicle::matrixBay);
    ASSERT_NE(derived->vectorGraphics(), nullptr);
    EXPECT_EQ(derived->vectorGraphics()->anilineDirection, 1);
}

// A derived transporter whose loading bay follows its class's new type takes a bay derived from
// the class's: the accumulating line's motion follows the class's line from then on, until the
// derived transporter gives it its own.
TEST_F(VehicleTest, ALoadingBayFollowingItsClasssTypeFollowsTheClasssBay) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    ASSERT_EQ(Request("LoadBaySpeed")
                  .number(0.5, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              8700u)
        << "a matrix does not move";
    ASSERT_TRUE(transporter->setLoadBayType(Vehicle::accumulatingLineBay));
    ASSERT_EQ(derived->loadBayType(), Vehicle::accumulatingLineBay);
    ASSERT_EQ(Request("LoadBaySpeed")
                  .number(0.5, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    Request followed("LoadBaySpeed");
    EXPECT_DOUBLE_EQ(followed.call(*derived).numericValue(), 0.5);
    EXPECT_EQ(followed.access().ownership, 0);
    EXPECT_TRUE(derived->getCarrier()->isKindOf(SingleCarrier::Class()));
    EXPECT_TRUE(static_cast<MatCarrier*>(derived->getCarrier())->active());

    ASSERT_EQ(Request("LoadBaySpeed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*derived)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("LoadBaySpeed")
                  .number(3, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    EXPECT_DOUBLE_EQ(Request("LoadBaySpeed").call(*derived).numericValue(), 2) << "its own";
}

// A derived transporter that follows its class to a new type of loading bay takes the class's
// bay as its origin: the line's length and the accumulating line's speed set on the class then
// reach it, inherited. One that owns its type keeps its own bay.
TEST_F(VehicleTest, ADerivedTransporterFollowsTheLoadingBayOfItsClass) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    ASSERT_EQ(Request("LoadBayType").text("Line").assign(*transporter).getErrorNumber(), 0u);
    ASSERT_STREQ(Request("LoadBayType").call(*derived).getString(), "Line");
    ASSERT_EQ(Request("LoadBayLength").number(3).assign(*transporter).getErrorNumber(), 0u);
    Request length("LoadBayLength");
    EXPECT_DOUBLE_EQ(length.call(*derived).numericValue(), 3);
    EXPECT_EQ(length.access().ownership, 0);
    ASSERT_EQ(Request("LoadBayType").text("AccumulatingLine").assign(*transporter).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("LoadBaySpeed")
                  .number(0.5, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    Request speed("LoadBaySpeed");
    EXPECT_DOUBLE_EQ(speed.call(*derived).numericValue(), 0.5);
    EXPECT_EQ(speed.access().ownership, 0);

    ASSERT_EQ(Request("LoadBayType").text("Line").assign(*derived).getErrorNumber(), 0u);
    ASSERT_EQ(Request("LoadBayLength").number(2).assign(*derived).getErrorNumber(), 0u);
    ASSERT_EQ(Request("LoadBayType").text("Line").assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("LoadBayLength").number(4).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(Request("LoadBayLength").call(*derived).numericValue(), 2)
        << "it owns its type, and its bay";
}

// Empty and given a class with a line as loading bay, a transporter takes that type and the
// class's line: the length set on the class reaches it, inherited.
TEST_F(VehicleTest, AnEmptyTransporterGivenANewClassTakesItsLoadingBay) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    Vehicle* lines = TransporterModel::addClass(*root);
    lines->setName("LineTransporter", 15);
    ASSERT_EQ(Request("LoadBayType").text("Line").assign(*lines).getErrorNumber(), 0u);
    derived->inheritFrom(lines, true);
    Request type("LoadBayType");
    EXPECT_STREQ(type.call(*derived).getString(), "Line");
    EXPECT_EQ(type.access().ownership, 0);
    ASSERT_EQ(Request("LoadBayLength").number(3).assign(*lines).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(Request("LoadBayLength").call(*derived).numericValue(), 3);
}

// A class with a line or an accumulating line as loading bay reads back with that bay, and
// writes the same text again.
TEST_F(VehicleTest, ALineLoadingBayIsSavedAndReadBack) {
    for (const char* type : {"Line", "AccumulatingLine"}) {
        SCOPED_TRACE(type);
        std::unique_ptr<Vehicle> transporter = looseClass();
        ASSERT_EQ(Request("LoadBayType").text(type).assign(*transporter).getErrorNumber(), 0u);
        const std::string first = write(*transporter);
        std::unique_ptr<MatToken> read = this->read(first);
        auto* again = dynamic_cast<Vehicle*>(read.get());
        ASSERT_NE(again, nullptr) << first;
        EXPECT_STREQ(Request("LoadBayType").call(*again).getString(), type);
        EXPECT_FALSE(again->hasVehicleFlag(Vehicle::matrixLoadBay));
        EXPECT_EQ(again->laneCount(), -1) << "its icons show the line";
        EXPECT_EQ(structuresOf(*again), structuresOf(*transporter));
        EXPECT_EQ(write(*again), first);
    }
}

// After each change of a transporter's loading-bay type every icon shows the bay: a point for
// each place of a matrix, one line for a line. A derived transporter with a matrix of 2 x 3 of
// its own turns to a line, which runs through its six points in a row, keeps that line for an
// accumulating line, and turning back to its class's matrix of 4 shows its class's four
// points, inherited. The class's icons stay as they were.
TEST_F(VehicleTest, EveryIconShowsTheLoadingBayAfterEachChangeOfItsType) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::string error;
    ASSERT_TRUE(static_cast<ArrayCarrier*>(transporter->getCarrier())->setDimensions(2, 2, error))
        << error;
    ASSERT_TRUE(transporter->fitIconsToLoadBay(Vehicle::matrixBay, 4));
    const IconStructures classIcons = structuresOf(*transporter);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    ASSERT_TRUE(derived->takeLoadBayType(Vehicle::matrixBay, true));
    auto* grid = static_cast<ArrayCarrier*>(derived->getCarrier());
    ASSERT_TRUE(grid->setDimensions(2, 3, error)) << error;
    ASSERT_TRUE(derived->fitIconsToLoadBay(Vehicle::matrixBay, grid->placeCount()));
    EXPECT_EQ(derived->laneCount(), 6);
    const IconStructures six = structuresOf(*derived);
    ASSERT_EQ(structuresOf(*transporter), classIcons) << "the class's list is not changed";

    ASSERT_TRUE(derived->takeLoadBayType(Vehicle::lineBay, true));
    EXPECT_EQ(derived->laneCount(), -1);
    const IconStructures lines = structuresOf(*derived);
    ASSERT_EQ(lines.size(), six.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<AniObject::Point> through = {six[i].front().front(),
                                                       six[i].back().front()};
        EXPECT_EQ(lines[i], (std::vector<std::vector<AniObject::Point>>{through}));
    }

    ASSERT_TRUE(derived->takeLoadBayType(Vehicle::accumulatingLineBay, true));
    EXPECT_EQ(derived->laneCount(), -1);
    EXPECT_EQ(structuresOf(*derived), lines) << "the line shows an accumulating line as well";

    ASSERT_TRUE(derived->takeLoadBayType(Vehicle::matrixBay, false));
    ASSERT_EQ(static_cast<ArrayCarrier*>(derived->getCarrier())->placeCount(), 4u);
    EXPECT_EQ(derived->laneCount(), 4);
    EXPECT_EQ(structuresOf(*derived), classIcons);
    EXPECT_EQ(derived->icons().currentIcon().numInherited, 4);
    EXPECT_EQ(structuresOf(*transporter), classIcons);
}

// A class's change of type reaches the icons of the derived transporters that follow it: one
// that shows the class's icons shows its new list, one with icons of its own takes the class's
// structures into them. One that keeps a type of its own keeps its icons, also when the class
// passes its values on later.
TEST_F(VehicleTest, TheIconsOfDerivedTransportersFollowTheirClasssLoadingBay) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    auto derive = [&] {
        return std::unique_ptr<Vehicle>(
            static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    };
    std::unique_ptr<Vehicle> follower = derive();
    std::unique_ptr<Vehicle> ownIcons = derive();
    IconTable::Icon extra;
    extra.name.assign("Extra");
    extra.structures.emplace_back(std::vector<AniObject::Point>{{7, 7}});
    ownIcons->addIcon(extra);
    ASSERT_TRUE(ownIcons->icons().ownsEntries());
    std::unique_ptr<Vehicle> keeper = derive();
    ASSERT_TRUE(keeper->takeLoadBayType(Vehicle::matrixBay, true));
    const IconStructures kept = structuresOf(*keeper);
    for (const Vehicle::LoadBayType type :
         {Vehicle::lineBay, Vehicle::accumulatingLineBay, Vehicle::matrixBay}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(transporter->setLoadBayType(type));
        const IconStructures classIcons = structuresOf(*transporter);
        EXPECT_EQ(transporter->laneCount(), type == Vehicle::matrixBay ? 1 : -1);
        EXPECT_TRUE(follower->icons().sharesEntriesWith(transporter->icons()));
        EXPECT_EQ(follower->laneCount(), transporter->laneCount());
        IconStructures taken = structuresOf(*ownIcons);
        ASSERT_EQ(taken.size(), classIcons.size() + 1);
        EXPECT_EQ(taken.back(), (std::vector<std::vector<AniObject::Point>>{{{7, 7}}}))
            << "its extra icon, which its class lacks, keeps its structures";
        taken.pop_back();
        EXPECT_EQ(taken, classIcons);
        EXPECT_EQ(ownIcons->icons().currentIcon().numInherited,
                  transporter->icons().currentIcon().structures.size());
        transporter->propagateToDerivatives();
        EXPECT_EQ(structuresOf(*keeper), kept);
    }
}

// The row of the destination list must be positive; a derived vehicle without a destination of
// its own follows its class.
TEST_F(VehicleTest, TheDestinationListRowIsPositiveAndReachesTheInstances) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    EXPECT_EQ(Request("DestinationListRow").call(*transporter).getInteger(), 1);
    EXPECT_EQ(Request("DestinationListRow").number(0).assign(*transporter).getErrorNumber(), 8631u);
    EXPECT_EQ(
        Request("DestinationListRow").number(std::nan("")).assign(*transporter).getErrorNumber(),
        8631u);
    EXPECT_EQ(Request("DestinationListRow").number(1e30).assign(*transporter).getErrorNumber(),
              8634u);
    EXPECT_EQ(Request("DestinationListRow").call(*transporter).getInteger(), 1);
    ASSERT_EQ(Request("DestinationListRow").number(3).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_EQ(Request("DestinationListRow").call(*transporter).getInteger(), 3);
    EXPECT_EQ(Request("DestinationListRow").call(*derived).getInteger(), 3);
    EXPECT_NE(write(*transporter).find("destListRow 3"), std::string::npos);
}

// Automatic routing and the weighting attribute set on a class reach its instances; switching
// automatic routing drops the route found so far, and an empty name clears the attribute.
TEST_F(VehicleTest, RoutingSettingsOfAClassReachItsInstances) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    std::unique_ptr<Vehicle> derived(
        static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive)));
    derived->setRouteObjects({transporter, transporter});
    ASSERT_TRUE(Request("HasRouteToDestination").call(*derived).getBoolean());
    ASSERT_EQ(Request("AutomaticRouting").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    Request routing("AutomaticRouting");
    EXPECT_TRUE(routing.call(*derived).getBoolean());
    EXPECT_EQ(routing.access().ownership, 0);
    EXPECT_EQ(derived->routeSize(), 0u);
    ASSERT_EQ(Request("RouteWeightingAttr").text("Cost").assign(*transporter).getErrorNumber(), 0u);
    Request weighting("RouteWeightingAttr");
    EXPECT_STREQ(weighting.call(*derived).getString(), "Cost");
    EXPECT_EQ(weighting.access().ownership, 0);
    std::unique_ptr<Vehicle> loose = looseClass();
    ASSERT_EQ(Request("AutomaticRouting").boolean(true).assign(*loose).getErrorNumber(), 0u);
    ASSERT_EQ(Request("RouteWeightingAttr").text("Cost").assign(*loose).getErrorNumber(), 0u);
    const std::string text = write(*loose);
    EXPECT_NE(text.find("weightAttr \"Cost\""), std::string::npos) << text;
    std::unique_ptr<MatToken> unit = read(text);
    auto* vehicle = dynamic_cast<Vehicle*>(unit.get());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_STREQ(vehicle->routeWeightingAttribute(), "Cost");
    EXPECT_TRUE(vehicle->hasVehicleFlag(Vehicle::autoRouting));
    EXPECT_EQ(write(*vehicle), text);
    ASSERT_EQ(Request("RouteWeightingAttr").text("").assign(*transporter).getErrorNumber(), 0u);
    EXPECT_STREQ(derived->routeWeightingAttribute(), "");
}

// Each of the seven controls set shows as its own bit of the controls state; an emptied one
// shows no more.
TEST_F(VehicleTest, EachControlSetShowsAsItsBitOfTheControlsState) {
    struct Case {
        const char* member;
        std::uint64_t first;
        std::uint64_t second;
    };
    for (const Case c :
         {Case{"CollisionCtrl", 512, 0}, Case{"DistanceCtrl", 0x10000, 0},
          Case{"DestCtrl", 0x4000, 0}, Case{"DriveCtrl", 0x40000, 0}, Case{"BatChargeCtrl", 2, 0},
          Case{"SpeedCtrl", 0, 64}, Case{"RoutingCtrl", 0, 4}}) {
        std::unique_ptr<Vehicle> vehicle = looseClass();
        std::uint64_t state[2] = {1, 1};
        vehicle->getControlsState(state);
        EXPECT_EQ(state[0], 0u) << c.member;
        EXPECT_EQ(state[1], 0u) << c.member;
        ASSERT_EQ(Request(c.member).text("Keep").assign(*vehicle).getErrorNumber(), 0u) << c.member;
        vehicle->getControlsState(state);
        EXPECT_EQ(state[0], c.first) << c.member;
        EXPECT_EQ(state[1], c.second) << c.member;
        ASSERT_EQ(Request(c.member).text("").assign(*vehicle).getErrorNumber(), 0u) << c.member;
        vehicle->getControlsState(state);
        EXPECT_EQ(state[0] | state[1], 0u) << c.member;
    }
}

// The pictures of a transporter's states: failed, it keeps the picture of its failure over
// normal and waiting; repaired it shows what it does again, and as a tractor the tractor's
// picture for normal.
TEST_F(VehicleTest, ATransporterShowsThePicturesOfItsStates) {
    std::unique_ptr<Vehicle> vehicle = looseClass();
    for (const char* name : {"operational", "waiting", "failed", "pause", "tractor"}) {
        IconTable::Icon picture;
        picture.name.assign(name);
        vehicle->addIcon(picture);
    }
    vehicle->setStatusWithIcons(true, true);
    auto shown = [&] { return std::string(vehicle->icons().currentIcon().name.getText()); };
    vehicle->showStateIcon(-5);
    EXPECT_EQ(shown(), "waiting");
    vehicle->failures().beginFailedState(nullptr, nullptr);
    EXPECT_EQ(shown(), "failed");
    for (const int code : {-1, -5}) {
        vehicle->showStateIcon(code);
        EXPECT_EQ(shown(), "failed") << code;
    }
    // Repaired while it waits, it shows waiting; not waiting, normal.
    vehicle->setWaiting(true);
    vehicle->failures().endFailedState(nullptr, nullptr, false);
    EXPECT_EQ(shown(), "waiting");
    vehicle->setWaiting(false);
    vehicle->showStateIcon(-1);
    EXPECT_EQ(shown(), "operational");
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    vehicle->showStateIcon(-1);
    EXPECT_EQ(shown(), "tractor");
}

} // namespace
