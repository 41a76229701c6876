#include "Meshvert/parsers/vrml2/ExternProtoText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace meshvert {
namespace {

struct DeclarationCase {
    const char* name;
    const char* text;
    const char* wanted;
    std::optional<std::string> declaration;
};

class ExternProtoDeclaration : public testing::TestWithParam<DeclarationCase> {};

TEST_P(ExternProtoDeclaration, RunsFromTheWantedProtoToItsBodysEnd) {
    const DeclarationCase& c = GetParam();
    const std::optional<std::string_view> found = externProtoDeclaration(c.text, c.wanted);
    EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt,
              c.declaration);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExternProtoDeclaration,
    testing::Values(
        DeclarationCase{"byName",
                        "PROTO A [ ] { Box { } }\nPROTO B [ field SFFloat r 1 ] { Sphere { } }\n",
                        "B", "PROTO B [ field SFFloat r 1 ] { Sphere { } }"},
        // The wanted name is compared over its own length and without regard to case.
        DeclarationCase{"prefixOfALongerName",
                        "PROTO WheelBase [] { A { } } PROTO Wheel [] { B { } }", "wheel",
                        "PROTO WheelBase [] { A { } }"},
        DeclarationCase{"afterTabs", "PROTO\t \tGear [] { }", "Gear", "PROTO\t \tGear [] { }"},
        DeclarationCase{"withoutAName", "#VRML V2.0 utf8\nPROTO A [] { B { } } PROTO C [] { }", "",
                        "#VRML V2.0 utf8\nPROTO A [] { B { } }"},
        DeclarationCase{"caseOfTheKeyword", "proto Gear [] { }", "Gear", std::nullopt},
        DeclarationCase{"missing", "PROTO A [] { }", "B", std::nullopt},
        DeclarationCase{"unclosedBody", "PROTO A [] { Box {", "A", "PROTO A [] { Box {"},
        DeclarationCase{"noBody", "PROTO A [ ]", "A", "PROTO A [ ]"}),
    [](const testing::TestParamInfo<DeclarationCase>& info) { return info.param.name; });

} // namespace
} // namespace meshvert
