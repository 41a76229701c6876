// A method finds the parts of a run by their numbers, in a first run and in a run after a
// reset that deleted the parts before, although nothing looked a part up while they were made.
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UnitNumbersAfterResetTest = ModelTest;

TEST_F(UnitNumbersAfterResetTest, APartIsFoundByItsNumberInEveryRun) {
    // The place holds its part for good.
    addSourcePlaceDrain("Place", -1, 1000);
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    const std::string unitClass = part->getPath().value_or("");
    const std::string held = ".Model.Place.MU(1)";
    // The held part's number, whether it is found by it, and which of the numbers 1 to 4 find
    // no part.
    std::string look =
        "print " + held + ".GetNo, \" \", " + unitClass + ".num(" + held + ".GetNo) = " + held;
    for (int number = 1; number <= 4; ++number)
        look += ", \" \", " + unitClass + ".num(" + std::to_string(number) + ") = void";
    look += "\n";
    run(50);
    const std::vector<std::string> first = runText(look);
    run(50);
    const std::vector<std::string> second = runText(look);
    EXPECT_EQ(first, std::vector<std::string>{"1 true false true true true"});
    EXPECT_EQ(second, std::vector<std::string>{"2 true true false true true"})
        << "the number goes on, and the part of the first run went at the reset";
}

} // namespace
