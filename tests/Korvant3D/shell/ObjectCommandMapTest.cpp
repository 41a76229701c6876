/*
 * Feeds ObjectCommandMap::translate one command number per row and compares the result with the
 * number the row expects, which may be a partner, the same number again or 0.
 */
#include "Korvant3D/shell/ObjectCommandMap.h"

#include <gtest/gtest.h>

namespace {

struct Translation {
    unsigned command;
    // Equals command where translate must leave the number alone, and is 0 where it must find no
    // partner.
    unsigned partner;
};

class ObjectCommandMapTest : public testing::TestWithParam<Translation> {};

TEST_P(ObjectCommandMapTest, GivesThePartnerOnTheOtherSide) {
    EXPECT_EQ(ObjectCommandMap::translate(GetParam().command), GetParam().partner)
        << GetParam().command;
}

// The last row passes 65536 + 34572 = 100108; cut to 16 bits that is 34572 again, so it expects
// 35398 like the first row.
INSTANTIATE_TEST_SUITE_P(BothWays, ObjectCommandMapTest,
                         testing::Values(Translation{34572, 35398}, Translation{35398, 34572},
                                         Translation{34391, 35413}, Translation{35413, 34391},
                                         Translation{34401, 35408}, Translation{35409, 34402},
                                         Translation{34476, 35416}, Translation{35416, 34476},
                                         // The simulation's commands keep their numbers.
                                         Translation{33201, 33201}, Translation{33205, 33205},
                                         Translation{33204, 0}, Translation{35410, 0},
                                         Translation{34162, 0},
                                         // Only the low 16 bits count.
                                         Translation{0x10000u | 34572, 35398}));

} // namespace
