#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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

    NwPortioner* portioner = nullptr;
    Place* move = nullptr;
    NwDePortioner* dePortioner = nullptr;
    NwPipe* outPipe = nullptr;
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

TEST_F(PortionerTest, APortionOfNothingIsRefused) {
    buildCans();
    for (double amount : {0.0, -1.0}) {
        EXPECT_EQ(write(*portioner, "AmountPerMU", amount), NwPortioner::notPositiveMessage)
            << amount;
        EXPECT_DOUBLE_EQ(real(*portioner, "AmountPerMU"), 5) << amount;
    }
}

} // namespace
