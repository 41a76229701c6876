// The seed number of the blocks that own a random stream, written by a method as a number of
// any kind: a number the model has given out is taken, a real cut to its whole part; any other
// is refused and the seed stays.
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/infoflow/Generator.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace seed_members_model_test {

using T = TransientObject;

class SeedMembersModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        objects = {add<Place>("Station"), add<FlowCtrl>("Flow"), add<Interface>("Gate"),
                   add<Generator>("Gen"), add<NwExporter>("Crane")};
    }

    std::vector<NwObj*> objects;
};

struct WrittenSeed {
    double value;
    T::Kind kind;
    // The seed read back; `kept` when the write is refused.
    std::int32_t read;
};

TEST_F(SeedMembersModelTest, OnlyANumberGivenOutIsTakenAndARealIsCutToItsWholePart) {
    constexpr std::int32_t kept = 2;
    ASSERT_GT(ObjectSeed::seedCounter, 6u);
    const double counter = ObjectSeed::seedCounter;
    const double endless = std::numeric_limits<double>::infinity();
    const WrittenSeed cases[] = {
        {5, T::kindInteger, 5},
        {5, T::kindReal, 5},
        {5.5, T::kindReal, 5},
        {3.99, T::kindReal, 3},
        {counter - 0.5, T::kindReal, static_cast<std::int32_t>(counter) - 1},
        {counter, T::kindReal, kept},
        {counter, T::kindInteger, kept},
        {0.5, T::kindReal, kept},
        {0, T::kindInteger, kept},
        {-1, T::kindInteger, kept},
        {-5.5, T::kindReal, kept},
        {std::nan(""), T::kindReal, kept},
        {endless, T::kindReal, kept},
        {-endless, T::kindReal, kept},
        {1e30, T::kindReal, kept},
        {-1e30, T::kindReal, kept},
        // Cut to 32 bits it would be 5.
        {4294967301.0, T::kindReal, kept},
    };
    for (NwObj* object : objects)
        for (const WrittenSeed& each : cases) {
            SCOPED_TRACE(testing::Message() << object->getName() << " := " << each.value
                                            << (each.kind == T::kindInteger ? " (integer)" : ""));
            ASSERT_EQ(Request("RandomSeed").integer(kept).assign(*object).getErrorNumber(), 0u);
            Request written("RandomSeed");
            if (each.kind == T::kindInteger)
                written.integer(static_cast<std::int32_t>(each.value));
            else
                written.number(each.value);
            EXPECT_EQ(written.assign(*object).getErrorNumber(),
                      each.read == kept ? ObjectSeed::seedOutOfRangeMessage : 0u);
            EXPECT_EQ(Request("RandomSeed").call(*object).getInteger(), each.read);
        }
}

} // namespace seed_members_model_test
