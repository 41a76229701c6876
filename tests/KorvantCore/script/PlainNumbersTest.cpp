/*
 * Runs PlainNumbers::setProduct over a table of operand pairs and checks both the kind and the
 * value it leaves in the result. The pairs sit on and around the edges of the 32-bit range, so
 * that a product one step too large must come back as a real. Each expected product is a double,
 * which one column can hold for both kinds.
 */
#include "KorvantCore/script/PlainNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using T = TransientObject;

constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

TEST(PlainNumbers, AnIntegerProductIsAnIntegerWhere32BitsHoldItElseTheReal) {
    // One past the largest integer, and exact as a double: -1 times the smallest gives 2147483648,
    // which 32 bits cannot hold.
    const double twoTo31 = std::ldexp(1.0, 31);
    const double twoTo62 = std::ldexp(1.0, 62);
    struct Case {
        const char* what;
        std::int32_t a;
        std::int32_t b;
        std::uint8_t kind;
        double product;
    };
    const Case cases[] = {
        {"zero by zero", 0, 0, T::kindInteger, 0},
        {"zero by the smallest", 0, smallest, T::kindInteger, 0},
        {"the largest by zero", largest, 0, T::kindInteger, 0},
        {"the smallest by 1", smallest, 1, T::kindInteger, smallest},
        {"the largest by -1", largest, -1, T::kindInteger, -largest},
        {"the smallest by -1", smallest, -1, T::kindReal, twoTo31},
        {"-1 by the smallest", -1, smallest, T::kindReal, twoTo31},
        {"the smallest exactly", -65536, 32768, T::kindInteger, smallest},
        {"one past the largest", 65536, 32768, T::kindReal, twoTo31},
        {"the largest square that fits", 46340, 46340, T::kindInteger, 2147395600.0},
        {"the smallest square that does not", 46341, 46341, T::kindReal, 2147488281.0},
        {"below the smallest", -46341, 46341, T::kindReal, -2147488281.0},
        {"the smallest squared, the 64-bit product's end", smallest, smallest, T::kindReal,
         twoTo62},
        {"the largest by the smallest", largest, smallest, T::kindReal, -(twoTo62 - twoTo31)},
        // 2^62 - 2^32 + 1 needs 62 bits: the real is the nearest one.
        {"the largest squared", largest, largest, T::kindReal, twoTo62 - std::ldexp(1.0, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        T result;
        // The result starts as a string, so the call has to replace an earlier value of another
        // kind.
        result.setString("replaced");
        PlainNumbers::setProduct(c.a, c.b, result);
        // The kind is asserted first because it chooses the getter below, and the cast back to 32
        // bits is defined only for products in range.
        ASSERT_EQ(result.getKind(), c.kind);
        if (c.kind == T::kindInteger)
            EXPECT_EQ(result.getInteger(), static_cast<std::int32_t>(c.product));
        else
            EXPECT_EQ(result.getNumber(), c.product);
    }
}

} // namespace
