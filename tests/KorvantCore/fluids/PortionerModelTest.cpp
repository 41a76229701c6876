#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/fluids/FluidSupplier.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What holds a can on the de-portioner's place: a set-up of its station for the can's type, or
// the pourer that the station's processing importer asks for and that has not come.
enum class CanHold { setUp, pourer };
enum class PourRequest { drainReopened, exitReopened, stationGoesOn };

class PortionerTest : public FluidModelTest {
protected:
    // "Src" (water, 1 l/s) → "P1" → "Po" (5 l a can) → "Move" (3 s) → "Dp" (5 l of water a can
    // at 2 l/s) → "P2" → "Dr".
    void buildCans() {
        source = addSource("Src", "Water", 1);
        pipe = add<NwPipe>("P1");
        portioner = add<NwPortioner>("Po");
        ASSERT_EQ(portioner->setAmountPerMU(5), 0u);
        portioner->setMUPath(part->getPath()->c_str());
        move = add<Place>("Move");
        static_cast<SingleCarrier*>(move->getCarrier())->procTime().setConstant(3);
        dePortioner = add<NwDePortioner>("Dp");
        dePortioner->setMaterialsTable(".Model.Materials");
        dePortioner->setMaterial("Water");
        ASSERT_EQ(dePortioner->setAmountPerMU(5), 0u);
        ASSERT_EQ(dePortioner->setOutflowRate(2), 0u);
        outPipe = add<NwPipe>("P2");
        drain = add<NwFluidDrain>("Dr");
        connect(source, pipe);
        connect(pipe, portioner);
        connect(portioner, move);
        connect(move, dePortioner);
        connect(dePortioner, outPipe);
        connect(outPipe, drain);
    }

    // The objects of the cans model, found again after a reload.
    void findCans() {
        source = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
        portioner = dynamic_cast<NwPortioner*>(frame->findChild("Po"));
        move = dynamic_cast<Place*>(frame->findChild("Move"));
        dePortioner = dynamic_cast<NwDePortioner*>(frame->findChild("Dp"));
        drain = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
        ASSERT_TRUE(source && portioner && move && dePortioner && drain);
    }

    static std::uint32_t unitsOn(Node& node) {
        return static_cast<MatCarrier*>(node.getCarrier())->unitCount();
    }

    // What the cans model shows at 22 s: the source ran all the time, three cans have poured
    // out, the fifth can holds 2 l and the fourth is on its way.
    void expectStateAt22() {
        EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 22);
        EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 15);
        EXPECT_NEAR(real(*portioner, "CurrentAmount"), 2, 1e-9);
        EXPECT_NEAR(real(*portioner, "CurrentFillLevel"), 0.4, 1e-9);
        EXPECT_EQ(unitsOn(*move), 1u);
        EXPECT_EQ(unitsOn(*portioner), 1u);
        EXPECT_EQ(unitsOn(*dePortioner), 0u);
    }

    // A table "Map" beside the de-portioner that gives units their material and amount by
    // name, and the de-portioner set to use it.
    void mapUnitsBy(const char* name, const char* material, double amount) {
        auto* map = add<NwList2D>("Map");
        for (auto [column, type] :
             {std::pair{1, ldtString}, std::pair{2, ldtString}, std::pair{3, ldtReal}})
            map->list()->setColumnDataType(column, type);
        TransientObject cell;
        cell.setString(name);
        map->list()->setCell(1, 1, cell, false);
        cell.setString(material);
        map->list()->setCell(2, 1, cell, false);
        cell.setNumber(TransientObject::kindReal, amount);
        map->list()->setCell(3, 1, cell, false);
        dePortioner->setMappingTable(".Model.Map");
        ASSERT_EQ(dePortioner->setMode(NwDePortioner::mappingTable), 0u);
    }

    // The times at which cans leave the portioner up to the end time.
    std::vector<double> cansLeavingUntil(double end) {
        std::vector<double> left;
        std::uint32_t before = 0;
        run(end, [&] {
            const std::uint32_t now = unitsOn(*move);
            if (now > before)
                left.push_back(controller->absoluteTime());
            before = now;
        });
        return left;
    }

    void holdTheCan(CanHold hold) {
        if (hold == CanHold::setUp) {
            ASSERT_EQ(writeBool(*dePortioner, "SetupForType", true), 0u);
            ASSERT_EQ(write(*dePortioner, "SetupTime", 3), 0u);
            return;
        }
        add<NwBroker>("Broker");
        pourer = add<NwExporter>("Pourer");
        pourer->exporter()->setServices({"Pouring"});
        pourer->exporter()->setBrokerPath("Broker");
        ASSERT_EQ(pourer->exporter()->setCapacity(0), 0u);
        dePortioner->createImporters();
        dePortioner->setImporterSwitch(Node::importerActive, true);
        ImpPlace& processing = *dePortioner->importers()->processingImporter();
        ServiceAlternative need;
        need.addService("Pouring", 1);
        processing.setServiceSets({need}, true);
        processing.setBrokerPath("Broker", true);
    }

    // The cans model with a processing importer on the portioner that asks for a filler for
    // each can; the filler has no capacity yet.
    ImpPlace& portionerProcessingWithFiller() {
        add<NwBroker>("Broker");
        filler = add<NwExporter>("Filler");
        filler->exporter()->setServices({"Filling"});
        filler->exporter()->setBrokerPath("Broker");
        EXPECT_EQ(filler->exporter()->setCapacity(0), 0u);
        buildCans();
        portioner->createImporters();
        portioner->setImporterSwitch(Node::importerActive, true);
        ImpPlace& processing = *portioner->importers()->processingImporter();
        ServiceAlternative need;
        need.addService("Filling", 1);
        processing.setServiceSets({need}, true);
        processing.setBrokerPath("Broker", true);
        return processing;
    }

    void askToPour(PourRequest request) {
        auto toggle = [](NwObj& object, const char* member) {
            ASSERT_EQ(writeBool(object, member, true), 0u);
            ASSERT_EQ(writeBool(object, member, false), 0u);
        };
        switch (request) {
        case PourRequest::drainReopened:
            toggle(*drain, "EntranceLocked");
            break;
        case PourRequest::exitReopened:
            toggle(*dePortioner, "ExitLocked");
            break;
        case PourRequest::stationGoesOn:
            toggle(*dePortioner, "Stopped");
            break;
        }
    }

    NwPortioner* portioner = nullptr;
    Place* move = nullptr;
    NwDePortioner* dePortioner = nullptr;
    NwPipe* outPipe = nullptr;
    NwExporter* pourer = nullptr;
    NwExporter* filler = nullptr;
};

TEST_F(PortionerTest, CansAreFilledCarriedAndPouredOutAgain) {
    buildCans();
    // The times each can leaves the portioner.
    std::vector<double> left;
    std::uint32_t before = 0;
    run(22, [&] {
        const std::uint32_t now = unitsOn(*move);
        if (now > before)
            left.push_back(controller->absoluteTime());
        before = now;
    });
    EXPECT_EQ(left, (std::vector<double>{5, 10, 15, 20}));
    expectStateAt22();
    runOn(26);
    EXPECT_EQ(log.deleted, (std::vector<double>{10.5, 15.5, 20.5, 25.5}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
}

TEST_F(PortionerTest, CansSavedMidRunGoOnAsBefore) {
    buildCans();
    run(12);
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 2, 1e-9);
    const std::string first = reload();
    EXPECT_NE(first.find("NwPortioner"), std::string::npos);
    EXPECT_EQ(reload(), first);
    findCans();
    runOn(22);
    expectStateAt22();
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

// A damaged value as a part of a test's name.
std::string damagedValueName(std::string_view value) {
    if (value == "-inf")
        return "MinusInf";
    if (value == "-3")
        return "Negative";
    return std::string(value);
}

// A density read from a model file that is no finite number of 0 or more.
struct DamagedDensity {
    const char* block;
    const char* object;
    double (*density)(NwObj& object);
};

double supplierDensity(NwObj& object) {
    return dynamic_cast<FluidSupplier&>(object).materialDensity();
}

double pipeDensity(NwObj& object) {
    return dynamic_cast<NwPipe&>(object).materialDensity();
}

class DamagedDensityTest
    : public PortionerTest,
      public testing::WithParamInterface<std::tuple<DamagedDensity, const char*>> {};

TEST_P(DamagedDensityTest, IsReadAsNoneAndTheCansRunOn) {
    const auto& [where, damaged] = GetParam();
    buildCans();
    // The first can pours out: every fluid object holds water.
    run(9);
    bool edited = false;
    reload(
        [&](std::string& text) { edited = replaceValue(text, where.block, "density", damaged); });
    EXPECT_TRUE(edited);
    findCans();
    NwObj* read = frame->findChild(where.object);
    ASSERT_TRUE(read);
    EXPECT_EQ(where.density(*read), 0);
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, DamagedDensityTest,
    testing::Combine(testing::Values(DamagedDensity{"NwFluidSource {", "Src", supplierDensity},
                                     DamagedDensity{"NwPipe {", "P1", pipeDensity},
                                     DamagedDensity{"NwDePortioner {", "Dp", supplierDensity},
                                     DamagedDensity{"NwFluidDrain {", "Dr", supplierDensity}),
                     testing::Values("inf", "-inf", "nan", "-3")),
    [](const testing::TestParamInfo<DamagedDensityTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).object) + "_" +
               damagedValueName(std::get<1>(info.param));
    });

// A portioner's or de-portioner's value read from a model file as no finite number above 0.
class DamagedPortionTest : public PortionerTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedPortionTest, APortionIsReadAsOneLitre) {
    buildCans();
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwPortioner {", "amount", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*portioner, "AmountPerMU"), 1);
}

TEST_P(DamagedPortionTest, ADePortionersCommittedRateIsReadAsItsOutflowRate) {
    buildCans();
    // The first can pours out.
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwDePortioner {", "committedRate", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    // Each can's end takes back the 2 l/s its outflow gave.
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
}

TEST_P(DamagedPortionTest, ADePortionersOutflowIsReadAsItsCommittedRate) {
    buildCans();
    // The first can pours out.
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwDePortioner {", "curOutFlowrate", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 2);
    // Each can's end stops the outflow it began.
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
}

// Saved at 9 s, while the second can fills at 1 l/s; 5 s is its filling time.
TEST_P(DamagedPortionTest, APortionersInflowIsReadAsTheOneItsFillingTimeGives) {
    buildCans();
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwPortioner {", "curInFlowrate", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentInFlowrate"), 1);
    runOn(22);
    expectStateAt22();
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

// Saved at 9 s, while the second can fills at 1 l/s for the 5 s it needs.
TEST_P(DamagedPortionTest, APortionersFillingTimeIsReadAsTheOneItsInflowGives) {
    buildCans();
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwPortioner {", "fillingTime", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentFillingTime"), 5);
    runOn(22);
    expectStateAt22();
}

// Saved at 9 s, while the second can fills at 1 l/s: with its filling time damaged as well, a
// damaged inflow is the one the can's pending end gives, 1 l for each second left.
TEST_P(DamagedPortionTest, APortionersInflowAndFillingTimeAreReadAsThoseTheCansEndGives) {
    buildCans();
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwPortioner {", "curInFlowrate", GetParam()) &&
                 replaceValue(text, "NwPortioner {", "fillingTime", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentFillingTime"), 5);
    runOn(22);
    expectStateAt22();
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

// Saved at 9 s, 1 s into the pouring of the first can, whose 5 l took 2.5 s at 2 l/s.
TEST_P(DamagedPortionTest, ADePortionersEmptyingTimeIsReadAsTheOneItsOutflowGives) {
    buildCans();
    run(9);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwDePortioner {", "emptyingTime", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentEmptyingTime"), 2.5);
    runOn(22);
    expectStateAt22();
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedPortionTest,
                         testing::Values("inf", "-inf", "nan", "-3", "0"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return damagedValueName(info.param);
                         });

// Saved at 12 s, when the third can holds 2 l of the 5 l it needs and the portioner's portion
// has become 4 l. A can's need read from a model file as no finite number above 0 is the
// portioner's portion: once the source has stopped and gone on at 13 s, the can is full at 14 s
// and each one after it 4 s later.
TEST_P(DamagedPortionTest, ACansNeedIsReadAsThePortionersPortion) {
    buildCans();
    run(12);
    ASSERT_EQ(write(*portioner, "AmountPerMU", 4), 0u);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwPortioner {", "curNeededAmount", GetParam());
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_NEAR(real(*portioner, "CurrentFillLevel"), 0.5, 1e-9);
    runOn(13);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    std::vector<double> left;
    std::uint32_t before = unitsOn(*move);
    runOn(27, [&] {
        const std::uint32_t now = unitsOn(*move);
        if (now > before)
            left.push_back(controller->absoluteTime());
        before = now;
    });
    EXPECT_EQ(left, (std::vector<double>{14, 18, 22, 26}));
}

// A pouring can's content or fill level read from a model file as no finite number of 0 or
// more.
class DamagedCanContentTest
    : public PortionerTest,
      public testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// Saved at 9 s, 1 s into the pouring of the first can: a damaged content is the fill level's
// share of the can, a damaged fill level the value held before; the cans run on.
TEST_P(DamagedCanContentTest, LeavesTheContentAsSavedAndTheCansRunOn) {
    const auto& [keyword, damaged] = GetParam();
    buildCans();
    run(9);
    const double before = real(*dePortioner, "CurrentAmount");
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwDePortioner {", keyword, damaged);
    });
    EXPECT_TRUE(edited);
    findCans();
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentAmount"), before);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentFillLevel"), before / 5);
    runOn(22);
    expectStateAt22();
    runOn(26);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedCanContentTest,
                         testing::Combine(testing::Values("curAmount", "filllevel"),
                                          testing::Values("inf", "-inf", "nan", "-3")),
                         [](const testing::TestParamInfo<DamagedCanContentTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    damagedValueName(std::get<1>(info.param));
                         });

// The station's entrance opens late: after a recovery of 7 s from the can's creation, or on the
// multiples of a cycle time of 4 s; each can after the first waits before it is filled, and the
// fluid waits in front meanwhile.
struct StationTimeCase {
    const char* name;
    const char* member;
    double value;
    std::vector<double> leaving;
    double delivered;
};

class PortionerStationTimeTest : public PortionerTest,
                                 public testing::WithParamInterface<StationTimeCase> {};

TEST_P(PortionerStationTimeTest, TheFillingWaitsForTheStationsEntrance) {
    const StationTimeCase& c = GetParam();
    buildCans();
    ASSERT_EQ(write(*portioner, c.member, c.value), 0u);
    EXPECT_EQ(cansLeavingUntil(22), c.leaving);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), c.delivered);
}

INSTANTIATE_TEST_SUITE_P(Times, PortionerStationTimeTest,
                         testing::Values(
                             StationTimeCase{
                                 "RecoveryFromTheCansCreation", "RecoveryTime", 7, {5, 12, 19}, 16},
                             StationTimeCase{"CycleTime", "CycleTime", 4, {5, 13, 21}, 15}),
                         ParamName<&StationTimeCase::name>());

// The set-up for water waits for a setter that comes only at 10 s: no fluid runs in while the
// set-up importer waits, the set-up runs from 10 to 13, and the first can is full at 18.
TEST_F(PortionerTest, NoFluidRunsInWhileTheSetUpWaitsForItsResources) {
    add<NwBroker>("Broker");
    auto* setter = add<NwExporter>("Setter");
    setter->exporter()->setServices({"Setting"});
    setter->exporter()->setBrokerPath("Broker");
    ASSERT_EQ(setter->exporter()->setCapacity(0), 0u);
    buildCans();
    ASSERT_EQ(writeBool(*portioner, "SetupForType", true), 0u);
    ASSERT_EQ(write(*portioner, "SetupTime", 3), 0u);
    portioner->createImporters();
    portioner->importers()->processingImporter()->setCommonResources(false, true);
    portioner->setImporterSwitch(Node::setupImporterActive, true);
    ResImporter& setUp = *portioner->importers()->setUpImporter();
    ServiceAlternative need;
    need.addService("Setting", 1);
    setUp.setServiceSets({need}, true);
    setUp.setBrokerPath("Broker", true);
    run(10);
    auto& carrier = *static_cast<MatCarrier*>(portioner->getCarrier());
    EXPECT_FALSE(carrier.isSettingUp());
    ASSERT_NE(setUp.request(), nullptr);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 0);
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    std::vector<double> left;
    std::uint32_t before = 0;
    runOn(19, [&] {
        const std::uint32_t now = unitsOn(*move);
        if (now > before)
            left.push_back(controller->absoluteTime());
        before = now;
    });
    EXPECT_EQ(left, (std::vector<double>{18}));
}

// The portioner's processing importer asks for a filler for every can: none is there until
// 10 s, so the first can is filled from 10 on; the filler goes back with each can.
TEST_F(PortionerTest, EachCanWaitsForTheResourcesOfItsProcessing) {
    ImpPlace& processing = portionerProcessingWithFiller();
    run(10);
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentAmount"), 0);
    ASSERT_NE(processing.request(), nullptr);
    EXPECT_FALSE(processing.holdsExporters());
    ASSERT_EQ(filler->exporter()->setCapacity(1), 0u);
    EXPECT_TRUE(processing.holdsExporters());
    std::vector<double> left;
    std::uint32_t before = 0;
    runOn(21, [&] {
        const std::uint32_t now = unitsOn(*move);
        if (now > before)
            left.push_back(controller->absoluteTime());
        before = now;
    });
    EXPECT_EQ(left, (std::vector<double>{15, 20}));
    EXPECT_TRUE(processing.holdsExporters()) << "the third can has its filler";
}

// The filler comes at 10 s; the processing importer is switched off at 12 s while the first can
// fills with it: the filler still goes back with the can at 15 s.
TEST_F(PortionerTest, AProcessingImporterSwitchedOffGivesTheFillerBackWithTheCan) {
    ImpPlace& processing = portionerProcessingWithFiller();
    run(10);
    ASSERT_EQ(filler->exporter()->setCapacity(1), 0u);
    runOn(12);
    ASSERT_TRUE(processing.holdsExporters());
    portioner->setImporterSwitch(Node::importerActive, false);
    runOn(14.9);
    ASSERT_NE(processing.request(), nullptr);
    runOn(15.1);
    EXPECT_EQ(unitsOn(*move), 1u);
    EXPECT_EQ(processing.request(), nullptr);
}

TEST_F(PortionerTest, TheStationSetsUpForTheMaterialBeforeTheFluidRunsIn) {
    buildCans();
    ASSERT_EQ(writeBool(*portioner, "SetupForType", true), 0u);
    ASSERT_EQ(write(*portioner, "SetupTime", 3), 0u);
    auto& carrier = *static_cast<MatCarrier*>(portioner->getCarrier());
    run(2);
    EXPECT_TRUE(carrier.isSettingUp());
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentAmount"), 0);
    EXPECT_DOUBLE_EQ(portioner->inflowRate(), 0);
    EXPECT_EQ(cansLeavingUntil(19), (std::vector<double>{8, 13, 18})) << "one set-up for water";
}

TEST_F(PortionerTest, APortionOfNothingIsRefused) {
    buildCans();
    for (double amount : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(write(*portioner, "AmountPerMU", amount), NwPortioner::notPositiveMessage)
            << amount;
        EXPECT_DOUBLE_EQ(real(*portioner, "AmountPerMU"), 5) << amount;
    }
}

TEST_F(PortionerTest, OnlyThePipeOnThePredecessorConnectorOfItsNumberDelivers) {
    buildCans();
    auto* second = addSource("Src2", "Water", 1);
    auto* secondPipe = add<NwPipe>("P3");
    connect(second, secondPipe);
    connect(secondPipe, portioner);
    EXPECT_EQ(write(*portioner, "PredecessorNumber", 2), 0u);
    run(7);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 0);
    EXPECT_DOUBLE_EQ(real(*second, "StatAmount"), 7);
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 2, 1e-9);
    EXPECT_EQ(unitsOn(*move), 1u);
}

// Two portioners behind one pipe share the source's litre a second while both fill; each time
// one of them shuts for its full can the other takes it all, and both share it again when the
// first takes the next can: the pipe's routes change between one flow and its withdrawal, and
// the portioners' inflows always add up to what the source delivers, none below 0.
TEST_F(PortionerTest, TwoPortionersBehindOnePipeShareTheFlowAsTheirRoutesChange) {
    buildCans();
    auto* second = add<NwPortioner>("Po2");
    ASSERT_EQ(second->setAmountPerMU(2), 0u);
    second->setMUPath(part->getPath()->c_str());
    auto* away = add<Place>("Away");
    static_cast<SingleCarrier*>(away->getCarrier())->procTime().setConstant(1);
    auto* gone = add<Drain>("Gone");
    connect(pipe, second);
    connect(second, away);
    connect(away, gone);
    double lowest = 0;
    bool shared = false;
    bool alone = false;
    run(30, [&] {
        const double first = real(*portioner, "CurrentInFlowrate");
        const double other = real(*second, "CurrentInFlowrate");
        lowest = std::min({lowest, first, other});
        EXPECT_NEAR(first + other, real(*source, "CurrentOutFlowrate"), 1e-9)
            << "at " << controller->now();
        shared = shared || (first > 0 && other > 0);
        alone = alone || (first > 0) != (other > 0);
    });
    EXPECT_EQ(lowest, 0);
    EXPECT_TRUE(shared);
    EXPECT_TRUE(alone);
    EXPECT_GT(real(*gone, "StatNumIn"), 0);
}

TEST_F(PortionerTest, AWorkerClassMakesNoUnitsAndTakesNoFluid) {
    buildCans();
    auto* worker = new NwWorker(nullptr, NwObj::modeDerive);
    worker->setName("Porter", 4);
    ASSERT_TRUE(root->adopt(worker, false));
    portioner->setMUPath(".Porter");
    ConsoleRecorder console;
    run(10);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 0);
    EXPECT_EQ(unitsOn(*portioner), 0u);
    const std::string message =
        ResMessage::loadUtf8With2(NwPortioner::notAnMUMessage, MsgArg::fromString("Po"),
                                  MsgArg::fromString(".Porter"))
            .formatUtf8();
    EXPECT_NE(console.output.find(message), std::string::npos) << console.output;
}

TEST_F(PortionerTest, TheFillLevelIsAFractionAndIsSavedInPercent) {
    buildCans();
    run(2.5);
    // Stopping the source brings the portion up to date.
    EXPECT_EQ(writeBool(*source, "Stopped", true), 0u);
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentFillLevel"), 0.5);
    const std::string text = reload();
    EXPECT_NE(text.find("filllevel 50\n"), std::string::npos) << text;
    findCans();
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentFillLevel"), 0.5);
}

TEST_F(PortionerTest, AUnitMappedToNothingIsDeletedAsItEnters) {
    buildCans();
    mapUnitsBy("Part", "Water", 0);
    run(12);
    EXPECT_EQ(log.deleted, (std::vector<double>{8}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
}

TEST_F(PortionerTest, AUnitMissingFromTheMappingTableWaitsWithoutFluid) {
    buildCans();
    mapUnitsBy("Bottle", "Water", 5);
    ConsoleRecorder console;
    run(12);
    EXPECT_TRUE(log.deleted.empty());
    EXPECT_EQ(unitsOn(*dePortioner), 1u);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
    EXPECT_NE(console.output.find(loadResourceStringUtf8(MaterialsTable::materialMissingMessage)),
              std::string::npos)
        << console.output;
}

TEST_F(PortionerTest, ANewOutflowRateWhilePouringMovesTheEmptyingEnd) {
    buildCans();
    run(9);
    // 2 l have run out of the first can, 3 l are left.
    EXPECT_NEAR(real(*dePortioner, "CurrentAmount"), 3, 1e-9);
    EXPECT_EQ(write(*dePortioner, "OutflowRate", 1), 0u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 1);
    runOn(12.5);
    EXPECT_EQ(log.deleted, (std::vector<double>{12}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 5);
}

// The first can pours its 5 l from 8 s at 2 l/s. The statistics started anew at 9 s bring its
// content up to date, 3 l, and with it the time they need, 1.5 s; the can is empty at 10.5 s.
TEST_F(PortionerTest, TheStatisticsStartedAnewWhilePouringBringTheEmptyingTimeUpToDate) {
    buildCans();
    run(9);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentEmptyingTime"), 2.5);
    dePortioner->resetStatistics(*controller);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentAmount"), 3);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentEmptyingTime"), 1.5);
    runOn(11);
    EXPECT_EQ(log.deleted, (std::vector<double>{10.5}));
}

TEST_F(PortionerTest, AnOutflowRateRaisedFromZeroPoursTheWaitingUnit) {
    buildCans();
    ASSERT_EQ(write(*dePortioner, "OutflowRate", 0), 0u);
    run(12);
    // The first can has waited on the de-portioner since 8 s.
    EXPECT_EQ(unitsOn(*dePortioner), 1u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentAmount"), 5);
    EXPECT_EQ(write(*dePortioner, "OutflowRate", 2), 0u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 2);
    runOn(15);
    EXPECT_EQ(log.deleted, (std::vector<double>{14.5}));
    // The first can's 5 l, and 1 l of the second, which has poured since it took the place.
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 6);
}

// The first can takes the de-portioner's place at 8 s, but its fluid may not flow yet: the
// station sets up for the can's type until 11 s, or its pourer comes only at 10 s. Asked to pour
// at 9 s meanwhile, by the drain taking fluid again, by its exit opened again or by the station
// going on, the de-portioner still waits; the can empties 2.5 s after the station lets it. The
// next can, there from 13 s, pours as soon as the place is free.
struct HeldCanCase {
    const char* name;
    CanHold hold;
    PourRequest request;
    double deleted;
    // By 0.1 s after that: the can's 5 l, and what the next can has poured since.
    double drained;
};

class DePortionerHeldCanTest : public PortionerTest,
                               public testing::WithParamInterface<HeldCanCase> {};

TEST_P(DePortionerHeldCanTest, ACanHeldByItsStationKeepsItsFluidWhenAskedToPour) {
    const HeldCanCase& c = GetParam();
    buildCans();
    holdTheCan(c.hold);
    run(9);
    ASSERT_EQ(unitsOn(*dePortioner), 1u);
    askToPour(c.request);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentAmount"), 5);
    runOn(10);
    if (pourer) {
        ASSERT_EQ(pourer->exporter()->setCapacity(1), 0u);
    }
    runOn(c.deleted + 0.1);
    EXPECT_EQ(log.deleted, (std::vector<double>{c.deleted}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), c.drained);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, DePortionerHeldCanTest,
    testing::Values(
        HeldCanCase{"SetUpDrainReopened", CanHold::setUp, PourRequest::drainReopened, 13.5, 5.2},
        HeldCanCase{"SetUpExitReopened", CanHold::setUp, PourRequest::exitReopened, 13.5, 5.2},
        HeldCanCase{"SetUpStationGoesOn", CanHold::setUp, PourRequest::stationGoesOn, 13.5, 5.2},
        HeldCanCase{"PourerDrainReopened", CanHold::pourer, PourRequest::drainReopened, 12.5, 5},
        HeldCanCase{"PourerExitReopened", CanHold::pourer, PourRequest::exitReopened, 12.5, 5},
        HeldCanCase{"PourerStationGoesOn", CanHold::pourer, PourRequest::stationGoesOn, 12.5, 5}),
    ParamName<&HeldCanCase::name>());

// The first can pours from 8 s. At 9 s the station's processing importer is switched on; it holds
// no request for the can. Asked to pour then, the station accepts the can again: it asks for the
// pourer, and the 3 l left in the can wait for it, from its arrival at 10 s on for 1.5 s.
struct TakenUpCase {
    const char* name;
    PourRequest request;
};

class DePortionerTakenUpTest : public PortionerTest,
                               public testing::WithParamInterface<TakenUpCase> {};

TEST_P(DePortionerTakenUpTest, ACanAskedToPourIsAcceptedAgainByItsStation) {
    buildCans();
    holdTheCan(CanHold::pourer);
    dePortioner->setImporterSwitch(Node::importerActive, false);
    run(9);
    ASSERT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 2);
    dePortioner->setImporterSwitch(Node::importerActive, true);
    askToPour(GetParam().request);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    EXPECT_NEAR(real(*dePortioner, "CurrentAmount"), 3, 1e-9);
    runOn(10);
    ASSERT_EQ(pourer->exporter()->setCapacity(1), 0u);
    runOn(12);
    EXPECT_EQ(log.deleted, (std::vector<double>{11.5}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 5);
}

INSTANTIATE_TEST_SUITE_P(Requests, DePortionerTakenUpTest,
                         testing::Values(TakenUpCase{"DrainReopened", PourRequest::drainReopened},
                                         TakenUpCase{"ExitReopened", PourRequest::exitReopened},
                                         TakenUpCase{"StationGoesOn", PourRequest::stationGoesOn}),
                         ParamName<&TakenUpCase::name>());

// The first can pours from 8 s to 11.5 s, but the drain refuses it from 9 s to 10 s: the
// station, accepting the can again each time the drain asks for fluid, books it blocked
// meanwhile. Before and after the can it waits.
TEST_F(PortionerTest, ACanWhoseFluidIsRefusedBlocksTheDePortioner) {
    buildCans();
    run(9);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    runOn(10);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", false), 0u);
    runOn(12);
    EXPECT_EQ(log.deleted, (std::vector<double>{11.5}));
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingPortion"), 2.5 / 12);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatBlockingPortion"), 1.0 / 12);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWaitingPortion"), 8.5 / 12);
}

// The first can arrives at 8 and the station sets up for it until 11: a rate raised meanwhile
// waits for the set-up, and the can pours from 11 at the new rate.
TEST_F(PortionerTest, AnOutflowRateRaisedDuringTheSetUpPoursOnceTheSetUpHasEnded) {
    buildCans();
    ASSERT_EQ(write(*dePortioner, "OutflowRate", 0), 0u);
    ASSERT_EQ(writeBool(*dePortioner, "SetupForType", true), 0u);
    ASSERT_EQ(write(*dePortioner, "SetupTime", 3), 0u);
    run(9);
    ASSERT_TRUE(static_cast<MatCarrier*>(dePortioner->getCarrier())->isSettingUp());
    EXPECT_EQ(write(*dePortioner, "OutflowRate", 2), 0u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    runOn(14);
    EXPECT_EQ(log.deleted, (std::vector<double>{13.5}));
}

// The drain is shut when the first can arrives at 8: the can waits, finished, with its rate of
// 2 l/s refused. A new rate changes neither while the drain stays shut.
TEST_F(PortionerTest, AnOutflowRateChangedWhileTheFlowIsRefusedLeavesTheWaitingUnitAsItWas) {
    buildCans();
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    run(9);
    ASSERT_EQ(unitsOn(*dePortioner), 1u);
    MatToken& can = *static_cast<MatCarrier*>(dePortioner->getCarrier())->getElement()->unitAt(0);
    ASSERT_DOUBLE_EQ(real(can, "FinishedTime"), 8);
    EXPECT_EQ(write(*dePortioner, "OutflowRate", 3), 0u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(can, "FinishedTime"), 8);
}

TEST_F(PortionerTest, NegativeOrEndlessDePortionerSettingsAreRefusedAndBecomeOwn) {
    buildCans();
    for (const char* member : {"OutflowRate", "AmountPerMU"})
        for (double value : {-1.0, std::numeric_limits<double>::infinity()}) {
            EXPECT_EQ(write(*dePortioner, member, value), CommonMessages::negativeValue)
                << member << " " << value;
            const double kept = real(*dePortioner, member);
            EXPECT_TRUE(kept > 0 && std::isfinite(kept)) << member << " " << value;
        }
    EXPECT_EQ(writeText(*dePortioner, "FluidDependsOn", "nothing"), CommonMessages::outOfRange);
    EXPECT_EQ(dePortioner->mode(), NwDePortioner::ownSettings);
}

// Where the de-portioner's fluid comes from is named in the model's language when read, and
// taken in either language and letter case when set.
TEST_F(PortionerTest, TheFluidSourceOfADePortionerIsNamedInEitherLanguage) {
    buildCans();
    EXPECT_EQ(text(*dePortioner, "FluidDependsOn"), "Own Settings");
    EXPECT_EQ(writeText(*dePortioner, "FluidDependsOn", "be-attribute"), 0u);
    EXPECT_EQ(dePortioner->mode(), NwDePortioner::unitAttributes);
    EXPECT_EQ(text(*dePortioner, "FluidDependsOn"), "MU Attributes");
    EXPECT_EQ(writeText(*dePortioner, "FluidDependsOn", "Mapping Table"), 0u);
    EXPECT_EQ(dePortioner->mode(), NwDePortioner::mappingTable);
}

TEST_F(PortionerTest, AStoppedPortionerTakesNoFluidUntilItGoesOn) {
    buildCans();
    run(2);
    EXPECT_EQ(writeBool(*portioner, "Stopped", true), 0u);
    EXPECT_DOUBLE_EQ(real(*portioner, "CurrentInFlowrate"), 0);
    runOn(4);
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 2, 1e-9);
    EXPECT_EQ(writeBool(*portioner, "Stopped", false), 0u);
    std::vector<double> left;
    std::uint32_t before = 0;
    runOn(8, [&] {
        const std::uint32_t now = unitsOn(*move);
        if (now > before)
            left.push_back(controller->absoluteTime());
        before = now;
    });
    EXPECT_EQ(left, (std::vector<double>{7}));
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 6);
}

// The first can pours from 8 s.
TEST_F(PortionerTest, ADePortionerLeavesOutAFullTankItsCanWouldOverfill) {
    buildCans();
    expectFullTankLeftOut(*dePortioner, *outPipe, 4, 10.5);
}

// The first can pours 2 l/s from 8 s through "P2" into a tank of 10 l with an outflow of 1 l/s to
// a drain of its own, the first drain shut: the tank passes 1 l/s on from the start.
TEST_F(PortionerTest, ATankFedByADePortionerPassesItsInflowOnAtOnce) {
    buildCans();
    auto* stock = add<NwTank>("T");
    auto* onward = add<NwPipe>("P3");
    auto* last = add<NwFluidDrain>("Dr2");
    connect(outPipe, stock);
    connect(stock, onward);
    connect(onward, last);
    ASSERT_EQ(write(*stock, "Volume", 10), 0u);
    ASSERT_EQ(write(*stock, "OutflowRate", 1), 0u);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    run(9);
    EXPECT_DOUBLE_EQ(real(*stock, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*stock, "CurrentOutFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*stock, "CurrentAmount"), 1);
    EXPECT_DOUBLE_EQ(real(*last, "StatThroughput"), 1);
}

TEST_F(PortionerTest, ALockedDePortionerExitHoldsTheFluidInTheUnit) {
    buildCans();
    run(9);
    EXPECT_EQ(writeBool(*dePortioner, "ExitLocked", true), 0u);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    runOn(11);
    EXPECT_NEAR(real(*dePortioner, "CurrentAmount"), 3, 1e-9);
    EXPECT_EQ(writeBool(*dePortioner, "ExitLocked", false), 0u);
    runOn(13);
    EXPECT_EQ(log.deleted, (std::vector<double>{12.5}));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 5);
}

// The first can pours from 8 s; from 9 s to 11 s its fluid is held by the de-portioner itself,
// by its exit locked or by an outflow rate of 0. The station books it blocked from the moment
// the flow stops, and it pours on until 12.5 s.
struct HeldFlowCase {
    const char* name;
    const char* member;
    double held;
    double flowing;
};

class DePortionerHeldFlowTest : public PortionerTest,
                                public testing::WithParamInterface<HeldFlowCase> {
protected:
    void hold(double value) {
        const HeldFlowCase& c = GetParam();
        if (c.member == std::string("ExitLocked")) {
            ASSERT_EQ(writeBool(*dePortioner, c.member, value != 0), 0u);
        } else {
            ASSERT_EQ(write(*dePortioner, c.member, value), 0u);
        }
    }
};

TEST_P(DePortionerHeldFlowTest, TheStationBooksTheHeldCanBlockedAtOnce) {
    const HeldFlowCase& c = GetParam();
    buildCans();
    run(9);
    hold(c.held);
    runOn(11);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatBlockingPortion"), 2.0 / 11);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingPortion"), 1.0 / 11);
    hold(c.flowing);
    runOn(13);
    EXPECT_EQ(log.deleted, (std::vector<double>{12.5}));
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingPortion"), 2.5 / 13);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatBlockingPortion"), 2.0 / 13);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWaitingPortion"), 8.5 / 13);
}

INSTANTIATE_TEST_SUITE_P(Holds, DePortionerHeldFlowTest,
                         testing::Values(HeldFlowCase{"ExitLocked", "ExitLocked", 1, 0},
                                         HeldFlowCase{"NoOutflowRate", "OutflowRate", 0, 2}),
                         ParamName<&HeldFlowCase::name>());

// The first can pours from 8 s. At 9 s its flow stops and starts again at once, by the rate of
// its pipe changed or by the drain shut and opened again: the can pours on in the working
// period it began at 8 s.
enum class Restart { pipeRate, drainReopened };

struct RestartCase {
    const char* name;
    Restart restart;
};

class DePortionerRestartTest : public PortionerTest,
                               public testing::WithParamInterface<RestartCase> {};

TEST_P(DePortionerRestartTest, AFlowRestartedAtOnceCountsNoNewWorkingPeriod) {
    buildCans();
    run(9);
    ASSERT_DOUBLE_EQ(real(*dePortioner, "StatWorkingCount"), 1);
    if (GetParam().restart == Restart::pipeRate) {
        ASSERT_EQ(write(*outPipe, "OutflowRate", 2), 0u);
    } else {
        askToPour(PourRequest::drainReopened);
    }
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingCount"), 1);
    runOn(11);
    EXPECT_EQ(log.deleted, (std::vector<double>{10.5}));
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingCount"), 1);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingPortion"), 2.5 / 11);
}

INSTANTIATE_TEST_SUITE_P(Restarts, DePortionerRestartTest,
                         testing::Values(RestartCase{"PipeRate", Restart::pipeRate},
                                         RestartCase{"DrainReopened", Restart::drainReopened}),
                         ParamName<&RestartCase::name>());

// Failures by operating time of the portioner and the de-portioner, and the times at which the
// station fails and recovers as the run goes.
class PortionerFailureTest : public PortionerTest {
protected:
    // The node's station fails after each `interval` of its operating time, for `duration`.
    static void failByOperatingTime(Node& node, double interval, double duration) {
        auto& station = static_cast<MatCarrier&>(*node.getCarrier());
        Failure& failure = station.failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(interval);
        failure.duration().setConstant(duration);
    }

    // Notes the begins and ends of the node's failed state after each event.
    std::function<void()> watchFailuresOf(Node& node) {
        auto& station = static_cast<MatCarrier&>(*node.getCarrier());
        return [this, &station] {
            const bool isFailed = station.hasFlag(MatCarrier::anyFailed);
            if (isFailed != failed)
                (isFailed ? failureBegins : failureEnds).push_back(controller->absoluteTime());
            failed = isFailed;
        };
    }

    std::vector<double> failureBegins;
    std::vector<double> failureEnds;
    bool failed = false;
};

// The cans pour 5 l at 1 l/s, the first from 8 s. The de-portioner fails after each 3 s of
// pouring, for 2 s: at 11 s, holding the first can's fluid until 13 s, so that the can empties
// at 15 s; the 2 s it poured then count on with the second can, which pours from 15 s.
TEST_F(PortionerFailureTest, ADePortionerFailsAfterItsOperatingTimeOfPouring) {
    buildCans();
    ASSERT_EQ(dePortioner->setOutflowRate(1), 0u);
    failByOperatingTime(*dePortioner, 3, 2);
    const auto watch = watchFailuresOf(*dePortioner);
    run(12, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{11}));
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    EXPECT_NEAR(real(*dePortioner, "CurrentAmount"), 2, 1e-9);
    runOn(17, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{11, 16}));
    EXPECT_EQ(failureEnds, (std::vector<double>{13}));
    EXPECT_EQ(log.deleted, (std::vector<double>{15}));
}

// The portioner fails after each 3 s of filling, for 2 s. The source stands from 2 s to 6 s: the
// first can, 2 l full, waits for fluid meanwhile, and the failure comes at 7 s, after 1 s more of
// filling. It holds the filling until 9 s, so that the can is full at 11 s; the next failure
// comes after 3 s more of filling, at 12 s, while the second can fills.
TEST_F(PortionerFailureTest, APortionerFailsAfterItsOperatingTimeOfFilling) {
    buildCans();
    failByOperatingTime(*portioner, 3, 2);
    const auto watch = watchFailuresOf(*portioner);
    run(2, watch);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    runOn(6, watch);
    EXPECT_TRUE(failureBegins.empty());
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(8, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{7}));
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 3, 1e-9);
    runOn(11.5, watch);
    EXPECT_EQ(unitsOn(*move), 1u);
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 0.5, 1e-9);
    runOn(13, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{7, 12}));
    EXPECT_EQ(failureEnds, (std::vector<double>{9}));
    EXPECT_NEAR(real(*portioner, "CurrentAmount"), 1, 1e-9);
}

// The portioner fails after each 3 s of filling, for 2 s; the source stands from the time given
// until 20 s. The station going on without fluid, after a stop from 2 s to 3 s or after the
// failure from 3 s to 5 s, counts no operating time: the rest of the interval runs once fluid
// runs in again.
struct IdleFailureCase {
    const char* name;
    double sourceStops;
    bool stopped; // the station is stopped from 2 s to 3 s
    std::vector<double> begins;
};

const IdleFailureCase idleFailureCases[] = {
    {"AfterAStop", 1, true, {22}},
    {"AfterAFailure", 4, false, {3, 23}},
};

class PortionerIdleFailureTest : public PortionerFailureTest,
                                 public testing::WithParamInterface<IdleFailureCase> {};

TEST_P(PortionerIdleFailureTest, AStationGoingOnWithoutFluidCountsNoOperatingTime) {
    const IdleFailureCase& c = GetParam();
    buildCans();
    failByOperatingTime(*portioner, 3, 2);
    const auto watch = watchFailuresOf(*portioner);
    run(c.sourceStops, watch);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    if (c.stopped) {
        runOn(2, watch);
        ASSERT_EQ(writeBool(*portioner, "Stopped", true), 0u);
        runOn(3, watch);
        ASSERT_EQ(writeBool(*portioner, "Stopped", false), 0u);
    }
    runOn(20, watch);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(25, watch);
    EXPECT_EQ(failureBegins, c.begins);
}

INSTANTIATE_TEST_SUITE_P(GoingOn, PortionerIdleFailureTest, testing::ValuesIn(idleFailureCases),
                         ParamName<&IdleFailureCase::name>());

// A station going on in standby or off starts none of its failure clocks, which fail it after
// each 3 s of operating time, for 2 s; it goes on fully when operational. Here a pause of 1 s
// ends in the state given. A station that worked before the pause powers up when it ends, so
// that only one idle then goes on in standby: its flow stands from 1 s before the pause and
// runs again halfway through it. The portioner fills from 0 s; working, it pauses at 1 s and,
// going on fully, fails at 4 s. Idle, its source stands from 1 s, it pauses at 2 s and its can
// fills again from 3 s: going on fully it fails at 5 s; in standby its clock stands with the 2 s
// left until the next can begins to fill. The de-portioner pours at 1 l/s from 8 s; working,
// it pauses at 9 s and, going on fully, fails at 12 s. Idle, its exit is locked from 9 s, it
// pauses at 10 s and pours again from 11 s: going on fully it fails at 13 s; in standby its
// clock stands until the second can pours.
enum class Side { portioner, dePortioner };

struct GoingOnInStateCase {
    const char* name;
    Side side;
    std::uint8_t pauseEndState;
    bool idle; // the station's flow stands from 1 s before the pause until halfway through it
    double pauses;
    std::vector<double> begins;
};

const GoingOnInStateCase goingOnInStateCases[] = {
    {"PortionerOperational", Side::portioner, StationEnergy::operational, false, 1, {4}},
    {"IdlePortionerOperational", Side::portioner, StationEnergy::operational, true, 2, {5}},
    {"IdlePortionerInStandby", Side::portioner, StationEnergy::standby, true, 2, {9}},
    {"DePortionerOperational", Side::dePortioner, StationEnergy::operational, false, 9, {12}},
    {"IdleDePortionerOperational", Side::dePortioner, StationEnergy::operational, true, 10, {13}},
    {"IdleDePortionerInStandby", Side::dePortioner, StationEnergy::standby, true, 10, {17}},
};

class PortionerGoingOnInStateTest : public PortionerFailureTest,
                                    public testing::WithParamInterface<GoingOnInStateCase> {};

TEST_P(PortionerGoingOnInStateTest, OnlyAStationGoingOnFullyStartsItsFailureClocks) {
    const GoingOnInStateCase& c = GetParam();
    buildCans();
    ASSERT_EQ(dePortioner->setOutflowRate(1), 0u);
    Node& node = c.side == Side::portioner ? static_cast<Node&>(*portioner) : *dePortioner;
    auto& station = static_cast<MatCarrier&>(*node.getCarrier());
    station.setEnergy(true, true);
    station.energy()->setPauseState(StationEnergy::pauseEndState, c.pauseEndState);
    failByOperatingTime(node, 3, 2);
    const auto watch = watchFailuresOf(node);
    const auto standFlow = [&](bool stands) {
        if (c.side == Side::portioner)
            ASSERT_EQ(writeBool(*source, "Stopped", stands), 0u);
        else
            ASSERT_EQ(writeBool(*dePortioner, "ExitLocked", stands), 0u);
    };
    if (c.idle) {
        run(c.pauses - 1, watch);
        standFlow(true);
        runOn(c.pauses, watch);
    } else {
        run(c.pauses, watch);
    }
    ASSERT_TRUE(NwObjRequest("startPause").real(1).call(node));
    if (c.idle) {
        runOn(c.pauses + 0.5, watch);
        standFlow(false);
    }
    runOn(c.pauses + 1.5, watch);
    ASSERT_FALSE(station.shiftLink().inPause());
    ASSERT_EQ(station.energyState() == StationEnergy::standby,
              c.pauseEndState == StationEnergy::standby);
    runOn(c.pauses + 7.5, watch);
    EXPECT_EQ(failureBegins, c.begins);
}

INSTANTIATE_TEST_SUITE_P(GoingOn, PortionerGoingOnInStateTest,
                         testing::ValuesIn(goingOnInStateCases),
                         ParamName<&GoingOnInStateCase::name>());

// The cans pour 5 l at 1 l/s, the first from 8 s, and the de-portioner fails after each 3 s of
// pouring, for 2 s. From 9 s to 10 s the can's fluid is held: by the de-portioner's exit
// locked, by the drain shut, or by a tank of 1 l behind the shut drain, full at 9 s, until the
// drain opens. The station books the can blocked meanwhile and counts no operating time: the
// failure comes at 12 s.
enum class Refusal { exitLocked, drainShut, tankFull };

struct RefusedFlowCase {
    const char* name;
    Refusal refusal;
};

class DePortionerRefusedFlowTest : public PortionerFailureTest,
                                   public testing::WithParamInterface<RefusedFlowCase> {
protected:
    void prepare() {
        if (GetParam().refusal != Refusal::tankFull)
            return;
        auto* tank = add<NwTank>("T");
        ASSERT_EQ(write(*tank, "Volume", 1), 0u);
        connect(outPipe, tank);
        ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    }

    void refuse(bool refused) {
        switch (GetParam().refusal) {
        case Refusal::exitLocked:
            ASSERT_EQ(writeBool(*dePortioner, "ExitLocked", refused), 0u);
            break;
        case Refusal::drainShut:
            ASSERT_EQ(writeBool(*drain, "EntranceLocked", refused), 0u);
            break;
        case Refusal::tankFull:
            if (!refused) {
                ASSERT_EQ(writeBool(*drain, "EntranceLocked", false), 0u);
            }
            break;
        }
    }
};

TEST_P(DePortionerRefusedFlowTest, ACanWhoseFluidIsHeldCountsNoOperatingTime) {
    buildCans();
    ASSERT_EQ(dePortioner->setOutflowRate(1), 0u);
    prepare();
    failByOperatingTime(*dePortioner, 3, 2);
    const auto watch = watchFailuresOf(*dePortioner);
    run(9, watch);
    refuse(true);
    runOn(10, watch);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "CurrentOutFlowrate"), 0);
    EXPECT_NEAR(real(*dePortioner, "CurrentAmount"), 4, 1e-9);
    refuse(false);
    runOn(12.5, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{12}));
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWorkingPortion"), 3 / 12.5);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatBlockingPortion"), 1 / 12.5);
    EXPECT_DOUBLE_EQ(real(*dePortioner, "StatWaitingPortion"), 8 / 12.5);
}

INSTANTIATE_TEST_SUITE_P(Refusals, DePortionerRefusedFlowTest,
                         testing::Values(RefusedFlowCase{"ExitLocked", Refusal::exitLocked},
                                         RefusedFlowCase{"DrainShut", Refusal::drainShut},
                                         RefusedFlowCase{"TankFull", Refusal::tankFull}),
                         ParamName<&RefusedFlowCase::name>());

// The portioner's station works while fluid runs into its can and waits while none does. The
// source stands from 2 s to 6 s, so that the first can, 2 l full, waits for fluid meanwhile and is
// full at 9 s; Move then works on it for 20 s, and the second can, full at 14 s, is blocked.
TEST_F(PortionerTest, ThePortionersStationWorksWhileItsCanFills) {
    buildCans();
    static_cast<SingleCarrier*>(move->getCarrier())->procTime().setConstant(20);
    run(2);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    runOn(6);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(16);
    EXPECT_DOUBLE_EQ(real(*portioner, "StatWorkingPortion"), 10.0 / 16);
    EXPECT_DOUBLE_EQ(real(*portioner, "StatWaitingPortion"), 4.0 / 16);
    EXPECT_DOUBLE_EQ(real(*portioner, "StatBlockingPortion"), 2.0 / 16);
}

TEST_F(PortionerTest, ATableDroppedOnTheDePortionerBecomesItsFormattedMaterialsTable) {
    buildCans();
    auto* dropped = add<NwList2D>("Mats");
    EXPECT_EQ(dePortioner->dropHint({dropped}),
              std::string(loadResourceStringUtf8(MaterialsTable::setsTableHint)));
    EXPECT_EQ(dePortioner->dropHint({pipe}), "");
    EXPECT_FALSE(dePortioner->takeDrop({dropped, materials})) << "one table only";
    EXPECT_FALSE(dePortioner->takeDrop({pipe}));
    ASSERT_TRUE(dePortioner->takeDrop({dropped}));
    NwObjRequest request("MaterialsTable");
    ASSERT_TRUE(request.call(*dePortioner));
    EXPECT_EQ(request.result().getObjectIfObject(), dropped);
    EXPECT_EQ(dropped->list()->cellFormatType(2, 1), ldtReal);
}

// Fluid meets the portioner at the top and the cans leave it at the right; units meet the
// de-portioner at the left and the fluid leaves it at the bottom. Free ends lie there too.
TEST_F(PortionerTest, ConnectorsMeetThePortionersAtTheSidesOfTheirFlows) {
    buildCans();
    struct Case {
        Node* node;
        NwArc* arc;
        bool top;
        bool right;
        bool left;
    };
    const Case cases[] = {
        {portioner, portioner->predecessorArcFrom(pipe), true, false, false},
        {portioner, portioner->successorArcTo(move), false, true, false},
        {dePortioner, dePortioner->predecessorArcFrom(move), false, false, true},
        {dePortioner, dePortioner->successorArcTo(outPipe), false, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.arc);
        const std::optional<NwObj::Rect> box = c.node->getIconRect(true);
        ASSERT_TRUE(box);
        const std::int32_t across = (box->left + box->right) / 2;
        const std::int32_t down = (box->top + box->bottom) / 2;
        const NwObj::Pair expected = c.top     ? NwObj::Pair{across, box->top}
                                     : c.right ? NwObj::Pair{box->right, down}
                                     : c.left  ? NwObj::Pair{box->left, down}
                                               : NwObj::Pair{across, box->bottom};
        EXPECT_EQ(c.node->connectorPoint(*c.arc), expected) << c.node->getName();
        EXPECT_EQ(c.node->endPosition(c.arc->drawSuccNode() == c.node ? 1 : 2), expected)
            << c.node->getName();
    }
}

// The cans model with the tank "T" (10 l, 2 l/s out) between the de-portioner and the drain: the
// tank passes on what the first can pours, from 8 s until the can is empty at 10.5 s.
TEST_F(PortionerTest, ATankPassingOnWhatACanPoursStopsWhenTheCanIsEmpty) {
    buildCans();
    frame->findChild("Dr")->deleteObject();
    auto* tank = add<NwTank>("T");
    ASSERT_EQ(write(*tank, "Volume", 10), 0u);
    ASSERT_EQ(write(*tank, "OutflowRate", 2), 0u);
    auto* last = add<NwPipe>("P3");
    drain = add<NwFluidDrain>("Dr");
    connect(outPipe, tank);
    connect(tank, last);
    connect(last, drain);
    run(9);
    ASSERT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 2);
    runOn(12);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 5);
}

} // namespace
