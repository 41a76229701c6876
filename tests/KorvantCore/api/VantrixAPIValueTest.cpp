// The facade reads a value the user interface passes as an integer only where the integer range
// holds it.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/script/TransientObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(VantrixAPI, AValueReadsAsAnIntegerWithinTheIntegerRange) {
    struct Case {
        std::function<void(TransientObject&)> make;
        bool read;
        int integer;
    } const cases[] = {
        {[](TransientObject& v) { v.setInteger(-5); }, true, -5},
        {[](TransientObject& v) { v.setNumber(TransientObject::kindReal, 2.9); }, true, 2},
        {[](TransientObject& v) { v.setLength(-2.9); }, true, -2},
        {[](TransientObject& v) { v.setNumber(TransientObject::kindReal, 1e12); }, false, 0},
        {[](TransientObject& v) { v.setString("3"); }, false, 77},
    };
    for (const Case& c : cases) {
        TransientObject value;
        c.make(value);
        int integer = 77;
        EXPECT_EQ(VantrixAPI::readValueFromTransientObject(value, integer), c.read);
        EXPECT_EQ(integer, c.integer);
    }
}

} // namespace
