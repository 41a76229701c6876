#include "platform/memory/HeapUsage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

// A block counts from its allocation to its release, large and small alike.
TEST(HeapUsage, CountsABlockWhileItIsHeld) {
    for (const std::size_t size : {std::size_t{200}, std::size_t{4} << 20}) {
        const std::size_t before = HeapUsage::bytesInUse();
        auto* volatile block = static_cast<char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        const std::size_t held = HeapUsage::bytesInUse();
        EXPECT_GE(held, before + size) << size;
        std::free(block);
        EXPECT_LT(HeapUsage::bytesInUse(), held) << size;
    }
}
