/*
 * Checks how Environment reads a single variable and how it expands variables inside a text. Both
 * tests change the environment of the test process itself and do not restore it, so they use names
 * of their own.
 */
#include "platform/environment/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(EnvironmentTest, AnEmptyVariableCountsAsUnset) {
    const char* name = "KORVANT_ENVIRONMENT_TEST";
    struct Case {
        const char* set; // null: unset
        std::optional<std::string> value;
    };
    for (const Case& c : {Case{"/opt/basic objects", "/opt/basic objects"}, Case{"", std::nullopt},
                          Case{nullptr, std::nullopt}}) {
        // setenv must not be given a null value, so a null case clears the variable instead, which
        // also removes what the case before it had set.
        if (c.set)
            setenv(name, c.set, 1);
        else
            unsetenv(name);
        EXPECT_EQ(Environment::value(name), c.value) << (c.set ? c.set : "unset");
    }
}

// Braces end a name early, so ${NAME}x.txt becomes /home/annx.txt. An unset name, an unclosed
// brace and a dollar sign with no name after it stay as written.
TEST(EnvironmentTest, VariablesInATextAreExpandedAsAShellWould) {
    setenv("KORVANT_EXPAND_FOLDER", "/home/ann", 1);
    unsetenv("KORVANT_EXPAND_UNSET");
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"$KORVANT_EXPAND_FOLDER/a.txt", "/home/ann/a.txt"},
        {"${KORVANT_EXPAND_FOLDER}x.txt", "/home/annx.txt"},
        {"$KORVANT_EXPAND_UNSET/a", "$KORVANT_EXPAND_UNSET/a"},
        {"${KORVANT_EXPAND_FOLDER", "${KORVANT_EXPAND_FOLDER"},
        {"cost $5 and $", "cost $5 and $"},
        {"no variables", "no variables"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Environment::expand(c.text), c.expanded) << c.text;
}

} // namespace
