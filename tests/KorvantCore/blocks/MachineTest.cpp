// The multi-place station: its fresh grid, and a model in which a source feeds a machine whose
// places process units side by side before a drain deletes them.
#include "KorvantCore/blocks/Machine.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ArrayCarrier& gridOf(Machine* machine) {
    return static_cast<ArrayCarrier&>(*machine->getCarrier());
}

class MachineTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        machine = add<Machine>("Machine");
        auto* drain = add<Drain>("Drain");
        connect(source, machine);
        connect(machine, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        gridOf(machine).procTime().setConstant(150);
    }

    NwSource* source = nullptr;
    Machine* machine = nullptr;
    KeywordTextFile file;
};

TEST_F(MachineTest, AFreshMachineHasFourEmptyPlacesOfOneUnitEach) {
    ArrayCarrier& carrier = gridOf(machine);
    EXPECT_EQ(carrier.xDim(), 2u);
    EXPECT_EQ(carrier.yDim(), 2u);
    EXPECT_EQ(carrier.zDim(), 1);
    EXPECT_EQ(carrier.capacity(), 4);
    EXPECT_EQ(carrier.placeCount(), 4u);
    EXPECT_EQ(carrier.unitCount(), 0u);
    for (std::uint32_t index = 0; index < 4; ++index)
        EXPECT_EQ(carrier.unitOnPlace(index), nullptr);
    std::string error;
    EXPECT_FALSE(carrier.setZDim(2, error));
    EXPECT_EQ(error, "This operation is not supported by the object.");
    EXPECT_EQ(carrier.zDim(), 1);
    EXPECT_TRUE(carrier.setDimensions(3, 1, error)) << "the grid itself may change";
    EXPECT_EQ(std::string(Machine(nullptr, NwObj::modeDerive).getName()), "ParallelProc");
}

TEST_F(MachineTest, UnitsAreProcessedSideBySide) {
    // A unit every 60 s, each 150 s on a place: at most three at once, none waits.
    run(1000);
    ASSERT_GE(log.deleted.size(), 14u);
    for (std::size_t i = 0; i < log.deleted.size(); ++i)
        EXPECT_DOUBLE_EQ(log.deleted[i], log.created[i] + 150) << "unit " << i + 1;
    EXPECT_EQ(gridOf(machine).unitCount(), 2u) << "made at 900 and 960";
}

TEST_F(MachineTest, AFullMachineHoldsTheSourceBack) {
    std::string error;
    ASSERT_TRUE(gridOf(machine).setDimensions(1, 1, error));
    run(500);
    // One place: a unit leaves every 150 s and the next follows from the source at once.
    EXPECT_EQ(log.deleted, (std::vector<double>{150, 300, 450}));
}

TEST_F(MachineTest, TheModelIsWrittenReadAndWrittenAgainIdentically) {
    run(1000);
    const std::string first = file.write([&](ObjFileWriter& writer) { root->writeTo(writer); });
    EXPECT_NE(first.find("\nMachine {"), std::string::npos);
    EXPECT_NE(first.find("\nPEs 2 2 1\n{ 0\nPtr"), std::string::npos) << "two units in process";
    EXPECT_NE(first.find("\n{ 1\nPtr"), std::string::npos);
    // Read as a model is loaded: the paths the objects hold follow to what was read with them.
    NwObj* read = file.readObjectGroup();
    PathVar::relocatePending();
    ASSERT_NE(read, nullptr);
    const std::string second = file.write([&](ObjFileWriter& writer) { read->writeTo(writer); });
    EXPECT_EQ(second, first) << "read and written again";
    // A new reading begins without the numbers of the first one.
    NwObj* again = file.readObjectGroup();
    PathVar::relocatePending();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { again->writeTo(writer); }), first);
    read->destroyNow();
    again->destroyNow();
}

} // namespace
