// The type names methods read from values of each kind.
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TypeTestBuiltinsTest = ScriptRunTest;

TEST_F(TypeTestBuiltinsTest, AValueNamesTheTypeOfItsKind) {
    struct Case {
        const char* declarations;
        const char* argument;
        const char* name;
    };
    const Case cases[] = {
        {"", "3", "integer"},
        {"", "2.5", "real"},
        {"", "\"ä\"", "string"},
        {"", "true", "boolean"},
        {"", "sysDate", "datetime"},
        {"var t: time := 5\n", "t", "time"},
        {"var l: length := 5\n", "l", "length"},
        {"var o: object := self\n", "o", "object"},
        {"var a: integer[3]\n", "a", "array"},
        {"var t: table[integer]\nt.create\n", "t", "list"},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string("-> string\n") + c.declarations +
                                       "return getKorscriptTypename(" + c.argument + ")\n");
        ASSERT_NE(outcome.result, nullptr) << c.argument << ": " << outcome.error;
        EXPECT_STREQ(outcome.result->getString(), c.name) << c.argument;
    }
}

} // namespace
