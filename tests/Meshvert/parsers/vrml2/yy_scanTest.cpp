/*
 * Feeds short VRML texts to two scanners, yy_scan_buffer over memory and yy_scan_UTF over a file,
 * and checks the tokens that come back. A VrmlParseContext is set up first, because the field
 * type, node types, field name and type word flag held there decide how the same characters are
 * read. Each nextToken call returns a token code and leaves any text in the context, where a later
 * token may replace it. A table covers the token rules, and single tests cover line counts, the
 * buffer limit, put-back, seeking and bytes outside ASCII.
 */
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace meshvert {
namespace {

// A null valueText or identifier means that the row does not look at that text; an empty string
// would be compared.
struct ScanCase {
    const char* title;
    // With 0 no value is expected, so words are read as keywords and names. The type stays set for
    // the whole row, which is why "2.5 3" under kMFFloat gives two kMFFloat tokens.
    int fieldType;
    std::string input;
    // The end of the input is not listed, so an empty text expects an empty list. A character that
    // belongs to no larger token appears as its own code, such as '{'.
    std::vector<int> tokens;
    // The value text after the first token, when the case looks at it.
    const char* valueText;
    // The identifier text after the last token, when the case looks at it.
    const char* identifier;
};

// Scans until the end of the input (or an abort), the field type set before the first call only.
std::vector<int> scanAll(VrmlParseContext& context, yy_scan& scanner, std::string* firstValue) {
    std::vector<int> tokens;
    // The bound ends the loop if a scanner keeps returning tokens without using up its input; the
    // comparison of the lists then fails instead of the test hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        const int token = scanner.nextToken();
        // The list is empty on the first pass only, since a pass that adds nothing leaves the
        // loop. The text is copied at once because later tokens work on the same context value.
        if (tokens.empty() && firstValue)
            *firstValue = context.value().text();
        // The end is dropped but an abort is kept as the last token, so an aborted scan cannot
        // pass for a text that simply ended early.
        if (token == kEndOfInput || token == kScannerAborted) {
            if (token == kScannerAborted)
                tokens.push_back(token);
            break;
        }
        tokens.push_back(token);
    }
    return tokens;
}

class ScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, GivesTheTokensAndValueText) {
    const ScanCase& c = GetParam();
    VrmlParseContext context;
    context.setCurrentFieldType(c.fieldType);
    // The text belongs to the test parameter, so the pointer stays valid for as long as the
    // scanner lives.
    yy_scan_buffer scanner(context, c.input.c_str());
    // Characters that no rule matches are echoed to standard output. They are captured here and
    // thrown away to keep the test log readable; a test further down checks the echo itself.
    testing::internal::CaptureStdout();
    std::string firstValue;
    const std::vector<int> tokens = scanAll(context, scanner, &firstValue);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tokens, c.tokens) << c.title;
    if (c.valueText) {
        EXPECT_EQ(firstValue, c.valueText) << c.title;
    }
    // Unlike the value, the identifier is read after the whole scan, so it is the last name found:
    // "NULL TRUE FALSE" leaves "FALSE".
    if (c.identifier) {
        EXPECT_EQ(context.identifierText(), c.identifier) << c.title;
    }
}

// A short form that keeps the table rows narrow.
const int kId = kIdentifier;

// Value text is looked at after the first token, even if that token is a stray character from
// inside a list. In "[0x1F]" under kMFInt32 the 0 is taken as a number, so the text is "0 " when
// 'x' comes back; 1 is taken too, 'F' comes back, and the closing bracket gives kMFInt32. Likewise
// "[1 2 3 4 5]" under kMFVec3f keeps one triple and hands back '4' and '5' before the list token.
// List values end in a space, single values do not.
INSTANTIATE_TEST_SUITE_P(
    Lexer, ScanTable,
    testing::Values(
        ScanCase{"DEF then a name", 0, "DEF Wheel", {kDef, kId}, nullptr, "Wheel"},
        ScanCase{"a keyword is a whole word", 0, "DEFWheel", {kId}, nullptr, "DEFWheel"},
        ScanCase{"keywords",
                 0,
                 "IS DEF USE ROUTE TO PROTO EXTERNPROTO Script eventIn eventOut field exposedField",
                 {kIs, kDef, kUse, kRoute, kTo, kProto, kExternProto, kScript, kEventIn, kEventOut,
                  kField, kExposedField},
                 nullptr,
                 nullptr},
        ScanCase{"NULL TRUE and FALSE are names at first",
                 0,
                 "NULL TRUE FALSE",
                 {kId, kId, kId},
                 nullptr,
                 "FALSE"},
        ScanCase{"keywords are case-sensitive", 0, "def", {kId}, nullptr, "def"},
        ScanCase{"a word beginning SFNode", 0, "SFNodeHolder", {kSFNode}, nullptr, nullptr},
        ScanCase{"names take + - and digits after the first character",
                 0,
                 "a-b+c9 x",
                 {kId, kId},
                 nullptr,
                 "x"},
        ScanCase{"a digit never starts a name", 0, "1abc", {'1', kId}, nullptr, "abc"},
        ScanCase{"a dot ends a name", 0, "Clock.fraction", {kId, '.', kId}, nullptr, "fraction"},
        ScanCase{"braces and brackets", 0, "{ } [ ]", {'{', '}', '[', ']'}, nullptr, nullptr},
        ScanCase{"commas are separators", 0, "a,b", {kId, kId}, nullptr, "b"},
        ScanCase{"a header and comments are skipped",
                 0,
                 "#VRML V2.0 utf8\n# x { }\nShape",
                 {kId},
                 nullptr,
                 "Shape"},
        ScanCase{
            "a byte above 127 ends a comment", 0, "# ab\xC3\xA9 c\nX", {kId, kId}, nullptr, "X"},
        ScanCase{"the text's end ends the input", 0, "", {}, nullptr, nullptr},
        ScanCase{"SFVec3f with commas", kSFVec3f, "1,2,3", {kSFVec3f}, "1 2 3", nullptr},
        ScanCase{
            "SFVec3f across a comment", kSFVec3f, "1 #x\n 2 3", {kSFVec3f}, "1 #x\n 2 3", nullptr},
        ScanCase{"SFVec3f with two numbers", kSFVec3f, "1 2", {'1', '2'}, nullptr, nullptr},
        ScanCase{"SFFloat with exponent", kSFFloat, "-3e2", {kSFFloat}, "-3e2", nullptr},
        ScanCase{"a lone dot is a float", kSFFloat, ".", {kSFFloat}, ".", nullptr},
        ScanCase{"a leading plus is no number", kSFFloat, "+1", {'+', kSFFloat}, nullptr, nullptr},
        ScanCase{"SFInt32 hexadecimal", kSFInt32, "0x1F", {kSFInt32}, "0x1F", nullptr},
        ScanCase{"SFInt32 prefix only", kSFInt32, "-0X", {kSFInt32}, "-0X", nullptr},
        ScanCase{"SFRotation", kSFRotation, "0 1 0 1.57", {kSFRotation}, "0 1 0 1.57", nullptr},
        ScanCase{
            "SFVec2f skips what it cannot take", kSFVec2f, "x 1 2", {kSFVec2f}, "1 2", nullptr},
        ScanCase{"IS in a value mode", kSFFloat, "IS r", {kIs, kId}, nullptr, "r"},
        ScanCase{"SFBool TRUE", kSFBool, "TRUE", {kSFBool}, "1", nullptr},
        ScanCase{"SFBool FALSE", kSFBool, "FALSE", {kSFBool}, "0", nullptr},
        ScanCase{"SFBool true is four characters",
                 kSFBool,
                 "true",
                 {'t', 'r', 'u', 'e'},
                 nullptr,
                 nullptr},
        ScanCase{"SFString with an escaped quote",
                 kSFString,
                 "\"a\\\"b\"",
                 {kSFString},
                 "a\"b",
                 nullptr},
        ScanCase{"SFString ending in a backslash runs to the next quote",
                 kSFString,
                 "\"C:\\\" x \"",
                 {kSFString},
                 "C:\" x ",
                 nullptr},
        ScanCase{"an unterminated string is a quote character",
                 kSFString,
                 "\"abc",
                 {'"', 'a', 'b', 'c'},
                 nullptr,
                 nullptr},
        ScanCase{
            "MFVec3f in one call", kMFVec3f, "[1 2 3, 4 5 6]", {kMFVec3f}, "1 2 3 4 5 6 ", nullptr},
        ScanCase{"MFVec3f with an incomplete triple",
                 kMFVec3f,
                 "[1 2 3 4 5]",
                 {'4', '5', kMFVec3f},
                 nullptr,
                 nullptr},
        ScanCase{"MFInt32 takes hexadecimal as 0 then characters",
                 kMFInt32,
                 "[0x1F]",
                 {'x', 'F', kMFInt32},
                 "0 ",
                 nullptr},
        ScanCase{"MFColor", kMFColor, "[ 1 0 0, 0 1 0 ]", {kMFColor}, "1 0 0 0 1 0 ", nullptr},
        ScanCase{"an empty list", kMFFloat, "[ ]", {kMFFloat}, "Invalid_Data", nullptr},
        ScanCase{
            "MFFloat without brackets", kMFFloat, "2.5 3", {kMFFloat, kMFFloat}, "2.5 ", nullptr},
        ScanCase{"MFString keeps quotes",
                 kMFString,
                 "[\"a\" \"b c\"]",
                 {kMFString},
                 "\"a\" \"b c\" ",
                 nullptr},
        ScanCase{"MFString without brackets",
                 kMFString,
                 "\"a.png\"",
                 {kMFString},
                 "\"a.png\" ",
                 nullptr},
        ScanCase{"SFImage of nothing", kSFImage, "0 0 0 ", {kSFImage}, "0,0,0", nullptr},
        ScanCase{"SFImage header needs a separator",
                 kSFImage,
                 "0 0 0}",
                 {'0', '0', '0', '}'},
                 nullptr,
                 nullptr},
        ScanCase{"SFImage pixels",
                 kSFImage,
                 "2 1 3 0xFF0000 0x00FF00 }",
                 {kSFImage, '}'},
                 "0xFF0000 0x00FF00 ",
                 nullptr},
        ScanCase{"SFNode NULL", kSFNode, " NULL", {kNull}, nullptr, nullptr},
        ScanCase{"SFNode before a node", kSFNode, " Box", {kSFNode, kId}, nullptr, "Box"},
        ScanCase{"MFNode before a bracket", kMFNode, "\n[", {kMFNode, '['}, nullptr, nullptr}));

// With the flag off, the table shows even "SFNodeHolder" giving kSFNode; with it on, the word
// comes back as a name with its text.
TEST(Lexer, ReadsSFNodeWordsAsNamesWhileTheTypeWordFlagIsOn) {
    VrmlParseContext context;
    context.setTypeWordFlag(true);
    yy_scan_buffer scanner(context, "SFNode");
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    EXPECT_EQ(context.identifierText(), "SFNode");
}

TEST(Lexer, WritesUnmatchedCharactersToStandardOutput) {
    VrmlParseContext context;
    context.setCurrentFieldType(kMFNode);
    yy_scan_buffer scanner(context, "\n[");
    testing::internal::CaptureStdout();
    EXPECT_EQ(scanner.nextToken(), kMFNode);
    // Only the line feed is echoed. The bracket is left for the next call, which the table shows
    // returning '['.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

TEST(Lexer, CountsLinesAndAStringsLineFeedOnce) {
    VrmlParseContext context;
    yy_scan_buffer scanner(context, "a\n\nb\n\"x\ny\"\nc d");
    scanner.nextToken();
    EXPECT_EQ(scanner.line(), 1);
    scanner.nextToken();
    EXPECT_EQ(scanner.line(), 3);
    context.setCurrentFieldType(kSFString);
    EXPECT_EQ(scanner.nextToken(), kSFString);
    EXPECT_EQ(context.value().text(), "x\ny");
    // Without this reset the scanner would still be looking for a string and would hand back c as
    // a plain character instead of a name.
    context.setCurrentFieldType(0);
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    EXPECT_EQ(context.identifierText(), "c");
    EXPECT_EQ(scanner.line(), 6);
}

TEST(Lexer, AbortsOnATokenLongerThanItsBufferAndSaysSo) {
    VrmlParseContext context;
    context.setCurrentFieldType(kSFString);
    // The quotes make the token 20002 characters long, more than the scanner can hold. The
    // overflow is reported on standard output and returned as a token, not thrown.
    const std::string text = "\"" + std::string(20000, 'a') + "\"";
    yy_scan_buffer scanner(context, text.c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(scanner.nextToken(), kScannerAborted);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nParse Error: Token buffer overflow\n");
}

TEST(Lexer, TakesAStringAsLongAsItsBuffer) {
    VrmlParseContext context;
    context.setCurrentFieldType(kSFString);
    // The two quotes count towards the token, so it is 16382 + 2 = 16384 characters long, while
    // the value text has them removed and holds 16382.
    const std::string text = "\"" + std::string(16382, 'a') + "\"";
    yy_scan_buffer scanner(context, text.c_str());
    EXPECT_EQ(scanner.nextToken(), kSFString);
    EXPECT_EQ(context.value().text().size(), 16382u);
}

// The skipped text is 3000 * 10 = 30000 characters, longer than the single token that makes the
// scanner abort above. It must therefore be passed over piece by piece, all within one nextToken
// call.
TEST(Lexer, SkipsALongRunOfWhiteSpaceAndComments) {
    VrmlParseContext context;
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "# comment\n";
    text += "Shape";
    yy_scan_buffer scanner(context, text.c_str());
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    EXPECT_EQ(context.identifierText(), "Shape");
    // Counting starts at 1 and each comment adds one line feed: 1 + 3000.
    EXPECT_EQ(scanner.line(), 3001);
}

TEST(Lexer, PutsACharacterBackInFrontOfTheInput) {
    VrmlParseContext context;
    yy_scan_buffer scanner(context, "b");
    // Put back before anything has been read, the character still joins the text behind it, so one
    // name "ab" comes out rather than two tokens.
    scanner.putBack('a');
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    EXPECT_EQ(context.identifierText(), "ab");
}

// The value -1 means the end of the input and must pass unchanged. A zero byte becomes '?', so
// that it cannot be taken for an end, and 127 is the highest value handed on as it is.
TEST(InputFilter, HandsOnAsciiAndMarksOtherBytes) {
    EXPECT_EQ(filterInputChar(-1), -1);
    EXPECT_EQ(filterInputChar('A'), 'A');
    EXPECT_EQ(filterInputChar(127), 127);
    EXPECT_EQ(filterInputChar(0), '?');
    EXPECT_EQ(filterInputChar(0xC3), '?');
    EXPECT_EQ(filterInputChar(0xFF), '?');
}

// Gives each test files of its own to scan and removes them afterwards. The fixture is built anew
// for each test, so the counter starts at 0 again; the process id keeps test programs running side
// by side apart.
class FileScanner : public testing::Test {
protected:
    std::string write(const std::string& text) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("vrml2scan_" + std::to_string(::getpid()) + "_" + std::to_string(count_++)))
                .string();
        // Binary mode keeps the bytes exactly as given. The unnamed stream is destroyed at the end
        // of this statement, so the file is complete and closed before a scanner opens it.
        std::ofstream(path, std::ios::binary) << text;
        paths_.push_back(path);
        return path;
    }
    // Runs after the test body has ended, when the scanners local to it have already been
    // destroyed.
    ~FileScanner() override {
        for (const std::string& path : paths_)
            std::filesystem::remove(path);
    }

private:
    std::vector<std::string> paths_;
    int count_ = 0;
};

TEST_F(FileScanner, ReadsUtf8InNamesStringsAndCommentsWithoutEndingThem) {
    VrmlParseContext context;
    // The literals are split before the e because it is a hexadecimal digit and would otherwise be
    // read as part of the escape before it.
    yy_scan_UTF scanner(context, write("# gr\xC3\xB6\xC3\x9F"
                                       "e\nDEF Gr\xC3\xB6\xC3\x9F"
                                       "e"));
    ASSERT_TRUE(scanner.isOpen());
    EXPECT_EQ(scanner.nextToken(), kDef);
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    // Each of the two accented letters takes two bytes in UTF-8 and each byte becomes one '?',
    // hence four marks. In memory text a byte above 127 ends a comment, as the table shows; here
    // the comment runs on to its line feed.
    EXPECT_EQ(context.identifierText(), "Gr????e");
    EXPECT_EQ(scanner.nextToken(), kEndOfInput);
}

TEST_F(FileScanner, ReadsANulByteAsAMarkNotAsTheEnd) {
    VrmlParseContext context;
    // The length must be given, since a string built from the literal alone would stop at the zero
    // byte.
    yy_scan_UTF scanner(context, write(std::string("a\0b", 3)));
    EXPECT_EQ(scanner.nextToken(), kIdentifier);
    EXPECT_EQ(context.identifierText(), "a?b");
}

// No field type is set here: the node type and the field name "point" lead the scanner to expect
// kMFVec3f. Both spellings of nan in the text become 0.
TEST_F(FileScanner, ReadsNanAsZeroInAPointList) {
    VrmlParseContext context;
    context.nodeTypes().push_back(eCoordinate);
    context.fieldName("point");
    yy_scan_UTF scanner(context, write("[NaN 1 2, 3 nan 4] [nab]"));
    EXPECT_EQ(scanner.nextToken(), kMFVec3f);
    EXPECT_EQ(context.value().text(), "0 1 2 3 0 4 ");
    // The word "nab" begins like nan but is not one, so the letters read ahead must come back
    // unchanged and in order.
    EXPECT_EQ(scanner.nextToken(), 'n');
    EXPECT_EQ(scanner.nextToken(), 'a');
}

// A colour list takes triples too, but the replacement is tied to point lists, so the n comes back
// as a character.
TEST_F(FileScanner, LeavesNanAloneOutsidePointLists) {
    VrmlParseContext context;
    context.nodeTypes().push_back(eColor);
    context.fieldName("color");
    yy_scan_UTF scanner(context, write("[nan 1 2]"));
    EXPECT_EQ(scanner.nextToken(), 'n');
}

// The context is the same as for the file scanner that reads nan as 0; only the scanner differs,
// so the replacement belongs to file input.
TEST_F(FileScanner, MemoryTextKeepsNanInAPointList) {
    VrmlParseContext context;
    context.nodeTypes().push_back(eCoordinate);
    context.fieldName("point");
    yy_scan_buffer scanner(context, "[nan 1 2]");
    EXPECT_EQ(scanner.nextToken(), 'n');
}

TEST_F(FileScanner, SeeksWithinItsFile) {
    VrmlParseContext context;
    yy_scan_UTF scanner(context, write("abc"));
    EXPECT_EQ(scanner.readChar(), 'a');
    EXPECT_EQ(scanner.readChar(), 'b');
    // Two characters have been read, so one step back from offset 2 leads to b again.
    scanner.seek(-1, SEEK_CUR);
    EXPECT_EQ(scanner.readChar(), 'b');
    scanner.seek(0, SEEK_SET);
    EXPECT_EQ(scanner.readChar(), 'a');
}

TEST(MemoryScanner, SeeksAndReadsBytesAboveAsciiAsCharacters) {
    VrmlParseContext context;
    yy_scan_buffer scanner(context, "a\xFF"
                                    "b");
    EXPECT_EQ(scanner.readChar(), 'a');
    // The byte must come back as 255. Read as a signed char it would be -1 and look like the end
    // of the input.
    EXPECT_EQ(scanner.readChar(), 0xFF);
    EXPECT_EQ(scanner.readChar(), 'b');
    EXPECT_EQ(scanner.readChar(), -1);
    // The text has three bytes, so two back from the end is offset 1. Seeking also makes reading
    // possible again after the end was reached.
    scanner.seek(-2, SEEK_END);
    EXPECT_EQ(scanner.readChar(), 0xFF);
    scanner.seek(1, SEEK_SET);
    // Offset 1 plus 1 is 2, the b.
    scanner.seek(1, SEEK_CUR);
    EXPECT_EQ(scanner.readChar(), 'b');
}

} // namespace
} // namespace meshvert
