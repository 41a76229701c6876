#include "KorvantCore/registry/MemberRow.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

MemberRow row(const char* name, std::initializer_list<std::uint8_t> parameters, std::int32_t count,
              std::int32_t minimum, std::uint8_t result = dtVoid, const char* help = nullptr) {
    MemberRow made{1,       name,         memberEnglish,  result,          {},    0,     count,
                   minimum, memberMethod, memberStandard, categoryGeneral, false, {help}};
    int i = 0;
    for (std::uint8_t code : parameters)
        made.parameterTypes[i++] = code;
    return made;
}

MemberRow notInThisVersion(MemberRow made) {
    made.notInThisVersion = true;
    return made;
}

struct SignatureCase {
    const char* label;
    MemberRow row;
    const char* expected;
};

void PrintTo(const SignatureCase& c, std::ostream* out) {
    *out << c.label;
}

class Signature : public testing::TestWithParam<SignatureCase> {};

TEST_P(Signature, PrintsAsTheMethodEditorShowsIt) {
    EXPECT_EQ(GetParam().row.formatSignature(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Signature,
    testing::Values(
        SignatureCase{"SetParam", row("setParam", {dtAny, dtReal, dtReal}, -3, 2),
                      "setParam(any,real[,real])"},
        SignatureCase{"AppendRow", row("appendRow", {dtRepeat, dtAny}, -32767, 1),
                      "appendRow(any[,any,...])"},
        SignatureCase{"MinAttr", row("minAttr", {dtRepeat, dtListRange, dtString}, -32767, 1),
                      "minAttr([listrange,...],string)"},
        SignatureCase{"AllOptional", row("delete", {dtInteger}, -1, 0), "delete([integer])"},
        SignatureCase{"Exact", row("move", {dtInteger, dtLength}, 2, 0), "move(integer,length)"},
        SignatureCase{"OpenWithoutMark", row("sum", {dtReal, dtReal}, -99, 1, dtReal),
                      "sum(real[,real,...]) -> real"},
        SignatureCase{"NoArguments", row("Length", {}, 0, 0, dtLength), "Length -> length"},
        SignatureCase{"ObjectResultShownAsAny", row("cont", {}, 0, 0, dtTolvaneObj), "cont -> any"},
        SignatureCase{"HelpText",
                      row("insert", {dtInteger, dtAny}, 2, 0, dtVoid, "Index:integer, Value:any"),
                      "insert(Index:integer, Value:any)"},
        SignatureCase{"HelpWithResult", row("find", {dtAny}, 1, 0, dtInteger, "Value:any"),
                      "find(Value:any) -> integer"},
        SignatureCase{"WholeSignatureInHelp",
                      row("getDimension", {dtAny}, 1, 0, dtLength, "(Object:any) -> length[3]"),
                      "getDimension(Object:any) -> length[3]"},
        SignatureCase{"NotInThisVersion",
                      notInThisVersion(row("getPixel", {dtInteger, dtInteger}, 2, 0, dtInteger)),
                      "getPixel(integer,integer) -> integer (not available in this version)"},
        SignatureCase{"NotInThisVersionWithWholeSignature",
                      notInThisVersion(row("getDimension", {dtAny}, 1, 0, dtLength,
                                           "(Object:any) -> length[3]")),
                      "getDimension(Object:any) -> length[3] (not available in this version)"}),
    ParamName<&SignatureCase::label>());

TEST(Signature, TheParameterPartStopsGrowingPastAThousandCharacters) {
    std::string name(990, 'm');
    MemberRow many =
        row(name.c_str(),
            {dtAcceleration, dtAcceleration, dtAcceleration, dtAcceleration, dtAcceleration}, 5, 0);
    std::string text = many.formatSignature();
    EXPECT_LE(text.size(), 1000 + std::string(",acceleration").size() + 1);
    EXPECT_EQ(text.back(), ')');
}

TEST(Signature, RegisteredRowsReachTheirTable) {
    const MemberRow* rows = MethodLanguageStatics::arrayMembers.getRows();
    EXPECT_EQ(rows[0].owningTable(), &MethodLanguageStatics::arrayMembers);
    EXPECT_EQ(rows[13].owningTable(), &MethodLanguageStatics::arrayMembers);
}

TEST(DataTypeNames, KeywordsOfTheCodes) {
    const char* expected[] = {"void",          "boolean",  "integer",   "real",         "string",
                              "object",        "list",     "???",       "stack",        "queue",
                              "table",         "sequence", "listrange", "date",         "datetime",
                              "time/datetime", "method",   "network",   "path",         "path",
                              "length",        "weight",   "speed",     "acceleration", "money",
                              "time",          "object",   "array",     "any",          "..."};
    for (std::uint8_t code = 0; code < std::size(expected); ++code)
        EXPECT_STREQ(dataTypeName(code), expected[code]) << int{code};
    EXPECT_STREQ(dataTypeName(30), "???");
    EXPECT_STREQ(dataTypeName(255), "???");
}

TEST(DataTypeNames, ParsingComparesWholeKeywordsWithAsciiCaseFolded) {
    struct Case {
        const char* text;
        std::uint8_t code;
    };
    for (Case c : {Case{"Boolean", 0}, Case{"BOOL", 1}, Case{"void", 0}, Case{"Integer", 2},
                   Case{"tolvaneobj", 26}, Case{"TolvaneObj", 26}, Case{"path", 19},
                   Case{"any", 28}, Case{"anything", 0}, Case{"an", 0}, Case{"", 0},
                   Case{"list\303\244", 0}, Case{"ACCELERATION", 23}})
        EXPECT_EQ(parseDataTypeName(c.text), c.code) << c.text;
}

} // namespace
