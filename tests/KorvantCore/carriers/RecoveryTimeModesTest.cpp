// Which stations let their recovery time start later than at the unit's entry.
#include "KorvantCore/carriers/RecoveryTimeModes.h"

#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

using RecoveryTimeModesTest = ModelTest;

// Finds the material carrier behind a block and asks for its support. The cast's result is
// dereferenced at once, so the block passed in must have a carrier that is a MatCarrier.
template <class Block> bool supported(Block* block) {
    return RecoveryTimeModes::supportedBy(*dynamic_cast<MatCarrier*>(block->getCarrier()));
}

TEST_F(RecoveryTimeModesTest, OnlyStationsThatHoldTheirUnitsStartItLater) {
    EXPECT_TRUE(supported(add<Place>("Station")));
    EXPECT_FALSE(supported(add<Machine>("Machine")));
    EXPECT_FALSE(supported(add<Buffer>("Buffer")));
    EXPECT_FALSE(supported(add<Drain>("Drain")));
    EXPECT_FALSE(supported(add<Line>("Line")));
}

TEST_F(RecoveryTimeModesTest, EachModeHasItsName) {
    // Mode numbers are not checked by the caller: a number without a mode, such as 4, gives a null
    // pointer rather than an empty text, which is why the last check compares the pointer.
    EXPECT_STREQ(RecoveryTimeModes::nameOf(1), "At entrance");
    EXPECT_STREQ(RecoveryTimeModes::nameOf(3), "At exit");
    EXPECT_EQ(RecoveryTimeModes::nameOf(4), nullptr);
}

} // namespace
