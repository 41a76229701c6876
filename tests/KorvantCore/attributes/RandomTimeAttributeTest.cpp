// Random-time attributes of a frame in a model: the draws of their own stream, which repeat
// after a reset, change with the seed number and go on where they were after saving and reading.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Draws = std::vector<double>;

class RandomTimeAttributeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        NwObjRequest request("createAttr");
        request.text("t").text("randtime");
        ASSERT_TRUE(request.call(*frame));
        ASSERT_EQ(request.error(), 0u);
        NwObjRequest exponential("t");
        ASSERT_TRUE(exponential.rest("setParam").text("Exponential").real(10).call(*frame));
        ASSERT_EQ(exponential.error(), 0u);
    }
    Draws draws(int count) {
        Draws drawn;
        for (int i = 0; i < count; ++i) {
            NwObjRequest roll("t");
            EXPECT_TRUE(roll.rest("rollDice").call(*frame));
            EXPECT_EQ(roll.result().getKind(), TransientObject::kindTime);
            drawn.push_back(roll.result().getNumber());
        }
        return drawn;
    }
    double read() {
        NwObjRequest value("t");
        EXPECT_TRUE(value.call(*frame));
        EXPECT_EQ(value.result().getKind(), TransientObject::kindTime);
        return value.result().getNumber();
    }
    // The seed's error number, 0 when it was taken.
    std::uint32_t setSeed(std::int32_t number) {
        NwObjRequest seed("t");
        seed.rest("RandomSeed").integer(number).assign(*frame);
        return seed.error();
    }
    const RandomTimeHolder& holder() {
        return *frame->findAttribute(ZYQ_TableString("t").getEntry())->randomTime();
    }
};

TEST_F(RandomTimeAttributeTest, DrawsRepeatAfterAResetAndReadingDrawsNothing) {
    reset();
    const Draws first = draws(3);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(read(), first[2]) << "reading gives the last draw";
    EXPECT_EQ(read(), first[2]);
    reset();
    EXPECT_EQ(read(), 0) << "a reset forgets the last draw";
    EXPECT_EQ(draws(3), first);
}

TEST_F(RandomTimeAttributeTest, AnotherSeedNumberDrawsOtherTimes) {
    reset();
    const Draws first = draws(2);
    const std::int32_t own = holder().seedNumber();
    const std::int32_t other = own > 1 ? own - 1 : own + 1;
    ASSERT_EQ(setSeed(other), 0u);
    NwObjRequest seed("t");
    ASSERT_TRUE(seed.rest("RandomSeed").call(*frame));
    EXPECT_EQ(seed.result().getInteger(), other);
    reset();
    EXPECT_NE(draws(2), first);
    ASSERT_EQ(setSeed(own), 0u);
    reset();
    EXPECT_EQ(draws(2), first);
}

TEST_F(RandomTimeAttributeTest, OnlySeedNumbersGivenOutAreTaken) {
    const std::int32_t own = holder().seedNumber();
    for (std::uint32_t refused : {0u, ObjectSeed::seedCounter}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(setSeed(static_cast<std::int32_t>(refused)), FreeAttr::seedOutOfRangeMessage);
        EXPECT_EQ(holder().seedNumber(), own);
    }
}

TEST_F(RandomTimeAttributeTest, ASavedModelDrawsOnFromWhereItStood) {
    reset();
    const Draws unsaved = draws(3);
    reset();
    draws(2);
    const std::int32_t seed = holder().seedNumber();
    const std::string text = reload();
    EXPECT_NE(text.find("\"t\" True True True 17"), std::string::npos) << text;
    EXPECT_NE(text.find("RNG"), std::string::npos);
    EXPECT_EQ(holder().seedNumber(), seed);
    EXPECT_EQ(read(), unsaved[1]);
    EXPECT_EQ(draws(1), Draws{unsaved[2]});
    reset();
    EXPECT_EQ(draws(3), unsaved) << "the seed number and the distribution came along";
}

} // namespace
