/*
 * With pool poisoning compiled in, death tests check that reading a recycled label vector or
 * recycling it twice stops the process.
 */
#include "KorvantCore/script/LabelVector.h"

#include "KorvantBase/PoolPoisoning.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef KORVANT_POOL_POISONING

namespace {

// The pointer returned already belongs to the pool again, so callers use it only inside
// EXPECT_DEATH.
LabelVector* recycledVector() {
    LabelVector* vector = LabelVector::allocate();
    LabelVector::recycle(vector);
    return vector;
}

} // namespace

// Only AddressSanitizer sees these: a kept record is poisoned whole.
TEST(LabelVectorDeathTest, ARecycledRecordIsReportedWhenReadOrRecycledAgain) {
    EXPECT_DEATH(std::printf("%u\n", recycledVector()->count()), "use-after-poison");
    EXPECT_DEATH(LabelVector::recycle(recycledVector()),
                 "given back to the label vector pool twice");
}

#endif
