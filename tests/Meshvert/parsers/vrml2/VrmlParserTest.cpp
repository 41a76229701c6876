/*
 * Tests the grammar by the calls it makes. A RecordingContext notes each action as a line of text,
 * with the value where there is one, and the tests compare that list, the printed messages and the
 * line where reading stopped. Actions run while the text is read, so those before a syntax error
 * remain recorded. Malformed and oversized inputs must end with result 1 and a message. Where
 * stored prototypes or scripts matter, the test owns the context and looks into it after the
 * parse.
 */
#include "Meshvert/parsers/vrml2/VrmlParser.h"

#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/ScriptDefinition.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"
#include "tests/Meshvert/parsers/vrml2/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace meshvert {
namespace {

using test::RecordingContext;
using Actions = std::vector<std::string>;

struct Parsed {
    int result;
    Actions actions;
    std::string output;
    int line;
};

// Takes the context from the caller, who can then inspect its dictionaries. The actions are copied
// into the result, and the line is read after the parse, so it tells where the scanner stopped.
Parsed parseText(RecordingContext& context, const std::string& text) {
    yy_scan_buffer scanner(context, text.c_str());
    context.setCurrentScanner(&scanner);
    testing::internal::CaptureStdout();
    const int result = VrmlParser(context).parse(&scanner);
    const std::string output = testing::internal::GetCapturedStdout();
    // The context outlives the local scanner and must not keep pointing to it.
    context.setCurrentScanner(nullptr);
    return Parsed{result, context.actions, output, scanner.line()};
}

// For tests that need nothing but the result: the context is gone when this returns, which the
// copies in Parsed allow.
Parsed parseText(const std::string& text) {
    RecordingContext context;
    return parseText(context, text);
}

TEST(Parser, AcceptsAnEmptyInputAndOneOfCommentsOnly) {
    for (const char* text : {"", "#VRML V2.0 utf8\n# nothing else\n"}) {
        const Parsed parsed = parseText(text);
        EXPECT_EQ(parsed.result, 0) << text;
        EXPECT_TRUE(parsed.actions.empty()) << text;
    }
}

struct ActionCase {
    const char* text;
    Actions actions;
};

class ParserActions : public testing::TestWithParam<ActionCase> {};

// The lists must match in full, so an extra action fails the case just as a missing one does.
TEST_P(ParserActions, CallsTheActionsInOrder) {
    const Parsed parsed = parseText(GetParam().text);
    EXPECT_EQ(parsed.result, 0) << parsed.output;
    EXPECT_EQ(parsed.actions, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParserActions,
    testing::Values(
        ActionCase{"DEF A Transform { }", {"beginNode Transform", "endNode", "defineName A"}},
        ActionCase{"Shape { geometry NULL }",
                   {"beginNode Shape", "fieldName geometry", "nullValue",
                    "fieldDone geometry = ", "endNode"}},
        ActionCase{"Group { children [ Shape { } ] }",
                   {"beginNode Group", "fieldName children", "beginNode Shape", "endNode",
                    "fieldDone children = ", "endNode"}},
        ActionCase{"Shape { geometry Box { size 1 2 3 } }",
                   {"beginNode Shape", "fieldName geometry", "beginNode Box", "fieldName size",
                    "fieldDone size = 1 2 3", "endNode", "endNode"}},
        ActionCase{"Group { CHILDREN Shape { } }",
                   {"beginNode Group", "fieldName CHILDREN", "beginNode Shape", "endNode",
                    "fieldDone CHILDREN = ", "endNode"}},
        ActionCase{"Transform { translation 1,2,3 ROUTE a.b TO c.d }",
                   {"beginNode Transform", "fieldName translation", "fieldDone translation = 1 2 3",
                    "endNode"}},
        ActionCase{"USE Wheel", {"useName Wheel"}},
        ActionCase{"PROTO Script [ ] { }", {"beginProto Script", "endProto"}},
        ActionCase{"PROTO P [ field SFFloat r 0.5 exposedField SFNode n NULL eventIn SFBool on ] "
                   "{ Cylinder { radius IS r } }",
                   {"beginProto P", "protoFieldBegin SFFloat r", "protoFieldDone 0.5",
                    "protoFieldBegin SFNode n", "nullValue", "protoFieldDone 0.5",
                    "beginNode Cylinder", "fieldName radius", "fieldIs radius r", "endNode",
                    "endProto"}},
        ActionCase{
            "EXTERNPROTO E [ field SFNode n eventIn SFNode m ] [ \"a.wrl#E\" \"b.wrl\" ]",
            {"beginExternProto E", "expectUrlList", "resolveExternProto \"a.wrl#E\" \"b.wrl\" "}},
        ActionCase{"Script { eventIn SFTime t field SFNode target USE A field SFFloat speed 2 "
                   "url \"s.js\" }",
                   {"beginScript", "scriptFieldBegin SFFloat speed", "scriptFieldDone",
                    "fieldName url", "fieldDone url = \"s.js\" ", "endScript"}},
        ActionCase{"WorldInfo { title \"a \\\"b\\\"\" info [ \"x\", \"y\" ] }",
                   {"beginNode WorldInfo", "fieldName title", "fieldDone title = a \"b\"",
                    "fieldName info", "fieldDone info = \"x\" \"y\" ", "endNode"}}));

TEST(Parser, RecordsPrototypeDefaultsAndScriptFields) {
    RecordingContext context;
    const Parsed parsed =
        parseText(context, "PROTO Wheel [ field SFFloat radius 0.5 field MFVec3f points [ ] "
                           "field SFColor tint 1,0,0 ] { }\n"
                           "Script { field SFFloat speed 2 field SFString label \"\" }");
    ASSERT_EQ(parsed.result, 0) << parsed.output;
    // Declared as Wheel and found as wheel: prototype names are looked up without regard to case.
    const NodeDictionary::Entry* wheel = context.prototypes().find("wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->type(), ePrototypeInstance);
    const NodeDictionary& fields = wheel->proto()->interface();
    ASSERT_EQ(fields.count(), 3u);
    EXPECT_EQ(*fields.find("radius")->text(), "0.5");
    EXPECT_EQ(fields.find("radius")->type(), 55);
    // An empty list is stored as empty text, so the entry has a text and can be dereferenced here.
    EXPECT_EQ(*fields.find("points")->text(), "");
    EXPECT_EQ(*fields.find("tint")->text(), "1 0 0");
    EXPECT_EQ(fields.find("tint")->type(), 68);
    ASSERT_NE(context.currentScript(), nullptr);
    EXPECT_EQ(*context.currentScript()->fields().find("speed")->text(), "2");
    // An empty value stands for the field's own name.
    EXPECT_EQ(*context.currentScript()->fields().find("label")->text(), "label");
    EXPECT_EQ(context.scripts().find("ThisScript")->type(), eScriptDefinition);
}

// The value's syntax depends on the type of the field, which for radius and names is known just
// from the PROTO line. The instance parses because that declaration is looked up while its fields
// are read.
TEST(Parser, ResolvesAnInstancesFieldsByItsDeclaration) {
    const Parsed parsed =
        parseText("PROTO Wheel [ field SFFloat radius 0.5 field MFString names [] ] { }\n"
                  "Wheel { radius 0.25 names [ \"a\" ] }");
    EXPECT_EQ(parsed.result, 0) << parsed.output;
    EXPECT_EQ(parsed.actions.back(), "endNode");
}

TEST(Parser, StopsAtTheFirstSyntaxErrorWithItsLine) {
    RecordingContext context;
    const Parsed parsed = parseText(context, "Group {\n children [\n Box { size 1 1 }\n"
                                             " Box { size 1 } ] }\n}\n}");
    EXPECT_EQ(parsed.result, 1);
    EXPECT_EQ(parsed.output, "VRML ERROR: Box node outside shape node at line 3\n"
                             "\nParse Error: Syntax error\n");
    EXPECT_EQ(parsed.line, 3);
    EXPECT_EQ(context.actions.back(), "fieldName size");
}

TEST(Parser, KeepsWhatWasReadBeforeASyntaxError) {
    const Parsed parsed =
        parseText("WorldInfo { title \"a\" }\nShape { geometry Sphere { radius } }");
    EXPECT_EQ(parsed.result, 1);
    EXPECT_EQ(parsed.actions.front(), "beginNode WorldInfo");
    // Index 2 follows beginNode and fieldName: the title was delivered before the error in the
    // second node.
    EXPECT_EQ(parsed.actions[2], "fieldDone title = a");
}

// The title names the case in a failure message. The output is a part of the expected text, not
// the whole, since other messages may be printed before it.
struct MalformedCase {
    const char* title;
    std::string text;
    const char* output;
};

class MalformedInput : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedInput, EndsTheParseWithAClearMessage) {
    const Parsed parsed = parseText(GetParam().text);
    EXPECT_EQ(parsed.result, 1) << GetParam().title;
    EXPECT_NE(parsed.output.find(GetParam().output), std::string::npos)
        << GetParam().title << ": " << parsed.output;
}

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// The brackets and braces are never closed. If the depth were not limited, the input would end in
// a plain syntax error instead, so the overflow message shows that the limit was reached.
std::string nested(int depth) {
    return repeated("Group { children [ ", depth);
}

// Both unterminated strings fail, but differently: the short one at the end of the input, the one
// of 20000 characters already when it outgrows the token buffer. The three repeated cases recurse
// through different rules, bracketed lists, single node values and prototype bodies, and each must
// stop at the parser's stack limit.
INSTANTIATE_TEST_SUITE_P(
    Parser, MalformedInput,
    testing::Values(
        MalformedCase{"a truncated file", "Transform { children [ Shape { geometry Box {",
                      "Parse Error: Syntax error"},
        MalformedCase{"an unterminated string", "WorldInfo { title \"abc", "Syntax error"},
        MalformedCase{"a string beyond the buffer",
                      "WorldInfo { title \"" + std::string(20000, 'x'), "Token buffer overflow"},
        MalformedCase{"a node where a field belongs", "Group { Shape { } }", "Syntax error"},
        MalformedCase{"a missing brace", "Group children [ ] }", "Syntax error"},
        MalformedCase{"a stray closing brace", "}", "Syntax error"},
        MalformedCase{"deep nesting", nested(5000), "Parser stack overflow"},
        MalformedCase{"deep nesting without brackets", repeated("Group { children ", 5000),
                      "Parser stack overflow"},
        MalformedCase{"deeply nested prototypes", repeated("PROTO P [ ] { ", 5000),
                      "Parser stack overflow"}));

// Numbers reach the action as they were written. Nothing converts them on the way, so 1e999
// neither overflows nor turns into infinity.
TEST(Parser, ReadsHugeNumbersAsValueTexts) {
    const Parsed parsed = parseText("Coordinate { point [ 1e999 -1e999 99999999999999999999999 ] }"
                                    " Switch { whichChoice 99999999999999999999 }");
    EXPECT_EQ(parsed.result, 0) << parsed.output;
    EXPECT_EQ(parsed.actions[2], "fieldDone point = 1e999 -1e999 99999999999999999999999 ");
}

TEST(Parser, ReadsTheSceneFixture) {
    RecordingContext context;
    // The macro has to be a string literal, since the file name is joined to it by literal
    // concatenation.
    yy_scan_UTF scanner(context, VRML2_FIXTURES "/scene.wrl");
    ASSERT_TRUE(scanner.isOpen());
    context.setCurrentScanner(&scanner);
    testing::internal::CaptureStdout();
    const int result = VrmlParser(context).parse(&scanner);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << output;
    EXPECT_EQ(output.find("Parse Error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Unknown field"), std::string::npos) << output;
    // An empty stack means that every node opened in the scene was closed again.
    EXPECT_TRUE(context.nodeTypes().empty());
    ASSERT_NE(context.prototypes().find("Wheel"), nullptr);
    // Searches the whole list, so these checks do not depend on the order or number of the other
    // actions.
    const auto has = [&](const std::string& action) {
        return std::find(context.actions.begin(), context.actions.end(), action) !=
               context.actions.end();
    };
    EXPECT_TRUE(has("fieldDone coordIndex = 0 1 2 3 -1 "));
    EXPECT_TRUE(has("fieldDone point = 0 0 0 1 0 0 1 1 0 0 1 0 "));
    EXPECT_TRUE(has("defineName Frame"));
    EXPECT_TRUE(has("useName Red"));
    EXPECT_TRUE(has("fieldDone image = 0xFF0000 0x00FF00 "));
    EXPECT_TRUE(has("fieldDone title = Cell \"A\""));
    EXPECT_TRUE(has("resolveExternProto \"parts.wrl#Axle\" \"http://example.com/parts.wrl\" "));
}

// The parse ends at the first bracket, so the second faulty Shape adds neither a message nor a
// count. The message is printed and also stays readable in the scanner afterwards.
TEST(Parser, ReportsAnErrorOnceAndCountsIt) {
    RecordingContext context;
    yy_scan_buffer scanner(context, "Shape { ] } Shape { ] }");
    VrmlParser parser(context);
    testing::internal::CaptureStdout();
    EXPECT_EQ(parser.parse(&scanner), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nParse Error: Syntax error\n");
    EXPECT_EQ(parser.errorCount(), 1);
    EXPECT_EQ(scanner.lastError(), "Syntax error");
}

// A null scanner ends the process with exit code 1. EXPECT_EXIT runs the call in a child process
// and matches the text against its standard error.
TEST(ParserDeathTest, EndsTheProgramWithoutAScanner) {
    RecordingContext context;
    EXPECT_EXIT(VrmlParser(context).parse(nullptr), testing::ExitedWithCode(1), "No scanner");
}

} // namespace
} // namespace meshvert
