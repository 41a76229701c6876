/*
 * Looks up options in whole command lines and compares the value found, keeping an absent option
 * or value (nullopt) apart from an empty one.
 */
#include "KorvantCore/methods/CommandLineArgument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CommandLineArgument, FindsTheOptionByItsWholeNameAndTakesItsValue) {
    const std::string longValue(300, 'v');
    struct Case {
        std::string line;
        const char* name;
        std::optional<std::string> value;
    };
    // A bare option at the end of the line has the value "", but one followed by another option
    // has none. The name is matched by case and needs - or / before it, though not a space before
    // that. A value of 300 characters is cut to 255.
    const Case cases[] = {
        {"Korvant14 -f:model", "f", "model"},
        {"Korvant14 -file x", "f", std::nullopt},
        {"Korvant14 -file x /f:y", "f", "y"},
        {"Korvant14 -f -NoMessageBox", "f", std::nullopt},
        {"Korvant14 -f /x", "f", std::nullopt},
        {"Korvant14 -f \"two words\" -g", "f", "two words"},
        {"Korvant14 -f:\"open", "f", "open"},
        {"Korvant14 -f\tnext", "f", "next"},
        {"Korvant14 -f", "f", ""},
        {"Korvant14 -F:upper", "f", std::nullopt},
        {"Korvant14 x-f:y", "f", "y"},
        {"Korvant14 f:y", "f", std::nullopt},
        {"Korvant14 -f:" + longValue, "f", longValue.substr(0, 255)},
        {"Korvant14 -f:x", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineArgument::find(c.line, c.name), c.value) << c.line;
}

} // namespace
