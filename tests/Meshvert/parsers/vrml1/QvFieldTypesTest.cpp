#include "Meshvert/parsers/vrml1/QvField.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvMFString.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFImage.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"
#include "tests/Meshvert/parsers/vrml1/Vrml1TestInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace meshvert {
namespace {

using test::readError;
using test::TextInput;

const std::string couldNotRead =
    "Couldn't read value for field \"f\"\n(ignoring remaining data of current node)";

struct ReadOutcome {
    bool read;
    std::string value;
    std::string errors;
};

ReadOutcome readInto(QvField& field, const std::string& text) {
    TextInput input(test::vrml1Header + text);
    testing::internal::CaptureStderr();
    const bool read = field.read(input.reader, QvAtom::intern("f"));
    std::string errors = testing::internal::GetCapturedStderr();
    return {read, test::describeField(field), errors};
}

TEST(QvFieldTypes, ReadEachTypeInItsSyntax) {
    struct Case {
        const char* type;
        const char* text;
        bool read;
        const char* value;
        std::string errors;
    };
    const Case cases[] = {
        {"SFFloat", "2.5", true, "2.5", ""},
        {"SFFloat", "x", false, "0", readError(couldNotRead, 2)},
        {"SFLong", "0x10", true, "16", ""},
        {"SFVec3f", "1 2 3", true, "1 2 3", ""},
        {"SFVec3f", "1 2", false, "1 2 0", readError(couldNotRead, 2)},
        {"SFColor", "0.5 .25 1", true, "0.5 0.25 1", ""},
        {"SFRotation", "0 1 0 1.5", true, "0 1 0 1.5", ""},
        {"SFMatrix", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", true,
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", ""},
        {"SFBool", "TRUE", true, "1", ""},
        {"SFBool", "FALSE", true, "0", ""},
        {"SFBool", "1", true, "1", ""},
        {"SFBool", "2", false, "2",
         readError("Illegal value for QvSFBool: 2 (must be 0 or 1)", 2) +
             readError(couldNotRead, 2)},
        {"SFBool", "true", false, "0",
         readError("Unknown value (\"true\") for QvSFBool (must be TRUE or FALSE)", 2) +
             readError(couldNotRead, 2)},
        {"SFString", "\"two words\"", true, "two words", ""},
        {"SFString", "plain words", true, "plain", ""},
        {"SFEnum", "LEFT", false, "0",
         readError("Unknown QvSFEnum enumeration value \"LEFT\"", 2) + readError(couldNotRead, 2)},
        {"MFFloat", "3", true, "[3]#1", ""},
        {"MFFloat", "[]", true, "[]#0", ""},
        {"MFFloat", "[ 1, 2, ]", true, "[1 2]#2", ""},
        {"MFFloat", "[1 2]", false, "[1]#1",
         readError("Expected ',' or ']' but got '2' while reading value 1", 2) +
             readError(couldNotRead, 2)},
        {"MFFloat", "[1,", false, "[1 0]#2",
         readError("Couldn't read value 2 of field", 2) + readError(couldNotRead, 2)},
        {"MFFloat", "[1", false, "[1]#1",
         readError("Couldn't read value 1 of field", 2) + readError(couldNotRead, 2)},
        {"MFLong", "[0x1F, 010, -1]", true, "[31 8 -1]#3", ""},
        {"MFVec2f", "[0 1, 2 3]", true, "[0 1 2 3]#2", ""},
        {"MFVec3f", "[1 2 3, 4 5 6]", true, "[1 2 3 4 5 6]#2", ""},
        {"MFColor", "1 0 0", true, "[1 0 0]#1", ""},
        {"MFString", "[\"a b\", c ]", true, "[a b|c]#2", ""},
        // A plain string runs to the next blank, commas and brackets included.
        {"MFString", "[a, b]", false, "[a,]#1",
         readError("Expected ',' or ']' but got 'b' while reading value 1", 2) +
             readError(couldNotRead, 2)},
        {"SFImage", "2 1 3 0xFF0000 0x00FF00", true, "2x1x3: ff 00 00 00 ff 00", ""},
        {"SFImage", "1 2 2 0xABCD 0x1234", true, "1x2x2: ab cd 12 34", ""},
        {"SFImage", "2 2 1 1 2", false, "2x2x1: 01 02", readError(couldNotRead, 2)},
        {"SFImage", "32767 32767 4 1", false, "32767x32767x4: 00 00 00 01",
         readError(couldNotRead, 2)},
        {"SFImage", "1 1 5 1", false, "1x1x5:",
         readError("Invalid QvSFImage size 1 x 1 with 5 components", 2) +
             readError(couldNotRead, 2)},
        {"SFImage", "-1 1 1", false, "-1x1x1:",
         readError("Invalid QvSFImage size -1 x 1 with 1 components", 2) +
             readError(couldNotRead, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        auto field = QvField::createFieldByTypeName(QvAtom::intern(c.type));
        ASSERT_NE(field, nullptr);
        const ReadOutcome outcome = readInto(*field, c.text);
        EXPECT_EQ(outcome.read, c.read);
        EXPECT_EQ(outcome.value, c.value);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_FALSE(field->isDefault());
    }
}

TEST(QvFieldTypes, AreCreatedOnlyByTheirExactTypeNames) {
    for (const char* name : {"SFBitMask", "SFBool", "SFColor", "SFEnum", "SFFloat", "SFImage",
                             "SFLong", "SFMatrix", "SFRotation", "SFString", "SFVec2f", "SFVec3f",
                             "MFColor", "MFFloat", "MFLong", "MFString", "MFVec2f", "MFVec3f"})
        EXPECT_NE(QvField::createFieldByTypeName(QvAtom::intern(name)), nullptr) << name;
    for (const char* name : {"sffloat", "MFFace", "SFNode", ""})
        EXPECT_EQ(QvField::createFieldByTypeName(QvAtom::intern(name)), nullptr) << name;
}

TEST(QvFieldTypes, ListsTakeExactlyTheValuesRead) {
    QvMFFloat list;
    EXPECT_EQ(readInto(list, "[1, 2, 3]").value, "[1 2 3]#3");
    EXPECT_EQ(readInto(list, "[0,1,2,3,4,5,6,7,8,9]").value, "[0 1 2 3 4 5 6 7 8 9]#10");
    EXPECT_EQ(list.maxNum(), 10);
    EXPECT_EQ(readInto(list, "[4, 5]").value, "[4 5]#2");
    EXPECT_EQ(list.maxNum(), 2);
}

TEST(QvFieldTypes, TildeKeepsTheValueAndReportsOnlyOnce) {
    TextInput input(test::vrml1Header + "~ 3 ~ ~");
    input.reader.setTildeNoticePending(true);
    QvSFFloat field;
    field.values = {7.0f};
    const QvAtom name = QvAtom::intern("size");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(field.read(input.reader, name));
    EXPECT_TRUE(field.isDefault());
    EXPECT_EQ(field.value(), 7.0f);
    EXPECT_TRUE(field.read(input.reader, name));
    EXPECT_TRUE(field.isDefault());
    EXPECT_EQ(field.value(), 3.0f);
    EXPECT_TRUE(field.read(input.reader, name));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              readError("Invalid value '~' for field \"size\"\n(further occurances will not be "
                        "reported)",
                        2));
}

TEST(QvFieldTypes, BitMasksAndEnumerationsTranslateTheirNames) {
    const QvEnumType parts{QvAtom::intern("Part"),
                           {1, 2, 4, 7},
                           {QvAtom::intern("SIDES"), QvAtom::intern("TOP"),
                            QvAtom::intern("BOTTOM"), QvAtom::intern("ALL")}};
    struct Case {
        const char* text;
        bool read;
        const char* value;
        std::string errors;
    };
    const Case cases[] = {
        {"(SIDES | TOP)", true, "3", ""},
        {"ALL", true, "7", ""},
        {"()", true, "0", ""},
        {"( BOTTOM )", true, "4", ""},
        {"(SIDES | HEAD)", false, "1",
         readError("Unknown QvSFBitMask bit mask value \"HEAD\"", 2) + readError(couldNotRead, 2)},
        {"HEAD", false, "0",
         readError("Unknown QvSFBitMask bit mask value \"HEAD\"", 2) + readError(couldNotRead, 2)},
        {"(SIDES , TOP)", false, "1",
         readError("Expected '|' or ')', got ',' in QvSFBitMask value", 2) +
             readError(couldNotRead, 2)},
        {"(SIDES", false, "1",
         readError("EOF reached before ')' in QvSFBitMask value", 2) + readError(couldNotRead, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QvSFBitMask mask;
        mask.setEnumeration(&parts);
        const ReadOutcome outcome = readInto(mask, c.text);
        EXPECT_EQ(outcome.read, c.read);
        EXPECT_EQ(outcome.value, c.value);
        EXPECT_EQ(outcome.errors, c.errors);
    }
    QvSFEnum enumeration;
    enumeration.setEnumeration(&parts);
    EXPECT_EQ(readInto(enumeration, "BOTTOM").value, "4");
}

} // namespace
} // namespace meshvert
