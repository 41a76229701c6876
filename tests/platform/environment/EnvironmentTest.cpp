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
        if (c.set)
            setenv(name, c.set, 1);
        else
            unsetenv(name);
        EXPECT_EQ(Environment::value(name), c.value) << (c.set ? c.set : "unset");
    }
}

} // namespace
