/*
 * Writes vectors, coordinates and rotations as text in braces, reads them back and writes them
 * again, expecting the same text. Each value stands between two keywords: atValue moves the reader
 * behind the first, and the tests then look for the second. Damaged text is put in through
 * writeBody, and a refused read must leave its target unchanged.
 */
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

// The value written behind a keyword and a blank, as settings are, with a keyword behind it, so
// that a reader that takes too much or too little is seen.
std::string written(KeywordTextFile& file, const std::function<void(ObjFileWriter&)>& value) {
    // The text returned starts with the line break before the first keyword, and the file keeps
    // what was written for the reader that atValue takes.
    return file.write([&](ObjFileWriter& writer) {
        writer.writeKeyword("value");
        writer.writeRaw(" ", 1);
        value(writer);
        writer.writeKeyword("next");
    });
}

// The text behind "value " as the body.
void writeBody(KeywordTextFile& file, const std::string& text) {
    // The text goes in as given behind the header, so it can be something the writer would not
    // produce.
    file.writeText(KeywordTextFile::header("18.0.0") + "\nvalue " + text);
}

// A reader at the value.
ObjFileReader& atValue(KeywordTextFile& file) {
    ObjFileReader& reader = file.read();
    // An EXPECT, since an ASSERT cannot stand in a function that returns a value.
    EXPECT_STREQ(reader.peekKeyword(), "value");
    reader.skipBlanks();
    return reader;
}

} // namespace

TEST(VectorText, VectorsAndCoordinatesAreWrittenInBracesAndReadBack) {
    KeywordTextFile file;
    const std::string vectorText = written(file, [](ObjFileWriter& w) {
        writeVector(w, {1.5, -2, 0.125});
    });
    EXPECT_EQ(vectorText, "\nvalue { 1.5 -2 0.125 } \nnext\n");
    DCoordinate3d vector;
    ObjFileReader& reader = atValue(file);
    ASSERT_TRUE(readVector(reader, vector));
    EXPECT_EQ(vector, (DCoordinate3d{1.5, -2, 0.125}));
    EXPECT_STREQ(reader.peekKeyword(), "next");
    EXPECT_EQ(written(file, [&](ObjFileWriter& w) { writeVector(w, vector); }), vectorText);

    const std::string coordinateText = written(file, [](ObjFileWriter& w) {
        writeCoordinate(w, {0.25, 3e20});
    });
    EXPECT_EQ(coordinateText, "\nvalue { 0.25 3e+20 } \nnext\n");
    DCoordinate2d coordinate;
    // The file has been written again since the first read, so the reader is taken anew.
    ObjFileReader& coordinateReader = atValue(file);
    ASSERT_TRUE(readCoordinate(coordinateReader, coordinate));
    EXPECT_EQ(coordinate, (DCoordinate2d{0.25, 3e20}));
    EXPECT_STREQ(coordinateReader.peekKeyword(), "next");
    EXPECT_EQ(written(file, [&](ObjFileWriter& w) { writeCoordinate(w, coordinate); }),
              coordinateText);
}

struct RotationCase {
    const char* name;
    AxisRotation rotation;
    const char* text;
};

// The axis is left out when it is {0, 0, -1}. Its opposite {0, 0, 1} and the zero axis are written
// out, as leaving them out would change the value read back.
TEST(VectorText, RotationLeavesOutOnlyTheDefaultAxis) {
    const RotationCase cases[] = {
        {"default axis", {{0, 0, -1}, 0.5}, "\nvalue { 0.5 } \nnext\n"},
        {"default", {}, "\nvalue { 0 } \nnext\n"},
        {"other axis", {{1, 0, 0}, -1.25}, "\nvalue { -1.25 { 1 0 0 }  } \nnext\n"},
        {"upward axis", {{0, 0, 1}, 3}, "\nvalue { 3 { 0 0 1 }  } \nnext\n"},
        {"zero axis", {{0, 0, 0}, 1}, "\nvalue { 1 { 0 0 0 }  } \nnext\n"},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeywordTextFile file;
        const std::string text =
            written(file, [&](ObjFileWriter& w) { writeRotation(w, c.rotation); });
        EXPECT_EQ(text, c.text);
        // Starting from 7 shows that the reader fills in the default axis when the text holds the
        // angle alone.
        AxisRotation read{{7, 7, 7}, 7};
        ObjFileReader& reader = atValue(file);
        ASSERT_TRUE(readRotation(reader, read));
        EXPECT_EQ(read, c.rotation);
        EXPECT_STREQ(reader.peekKeyword(), "next");
        EXPECT_EQ(written(file, [&](ObjFileWriter& w) { writeRotation(w, read); }), text);
    }
}

TEST(VectorText, RotationTextWithOtherBlanksIsRead) {
    KeywordTextFile file;
    // Two blanks, a line break and a tab stand where the writer puts single blanks, and no blank
    // follows the last brace.
    writeBody(file, "{  0.5\n\t{ 0 1 0 }  }\nnext\n");
    AxisRotation rotation;
    ObjFileReader& reader = atValue(file);
    ASSERT_TRUE(readRotation(reader, rotation));
    EXPECT_EQ(rotation, (AxisRotation{{0, 1, 0}, 0.5}));
    EXPECT_STREQ(reader.peekKeyword(), "next");
}

struct DamagedCase {
    const char* name;
    const char* body;
};

// A value is refused as a whole: the rotation with a NaN in its axis has a readable angle of 1,
// yet the old angle 2 stays. A fourth number where the brace should close is refused too, and
// 1e999 is beyond the largest double, about 1.8e308.
TEST(VectorText, DamagedOrNonFiniteValuesAreRefusedAndKeepTheValue) {
    const DamagedCase vectors[] = {
        {"NaN", "{ 1 NaN 3 } \nnext\n"},
        {"infinite", "{ 1 2 i } \nnext\n"},
        {"beyond the doubles", "{ 1e999 2 3 } \nnext\n"},
        {"no opening brace", "( 1 2 3 } \nnext\n"},
        {"no closing brace", "{ 1 2 3 4 } \nnext\n"},
        {"text ends", "{ 1 2"},
    };
    for (const DamagedCase& c : vectors) {
        SCOPED_TRACE(c.name);
        KeywordTextFile file;
        writeBody(file, c.body);
        DCoordinate3d vector{4, 5, 6};
        EXPECT_FALSE(readVector(atValue(file), vector));
        EXPECT_EQ(vector, (DCoordinate3d{4, 5, 6}));
    }
    const DamagedCase rotations[] = {
        {"NaN angle", "{ NaN } \nnext\n"},
        {"infinite angle", "{ -i { 1 0 0 }  } \nnext\n"},
        {"NaN axis", "{ 1 { 0 -NaN 0 }  } \nnext\n"},
        {"no closing brace", "{ 1 { 0 1 0 } 2 } \nnext\n"},
        {"text ends", "{ 1 { 0 1"},
    };
    for (const DamagedCase& c : rotations) {
        SCOPED_TRACE(c.name);
        KeywordTextFile file;
        writeBody(file, c.body);
        AxisRotation rotation{{0, 1, 0}, 2};
        EXPECT_FALSE(readRotation(atValue(file), rotation));
        EXPECT_EQ(rotation, (AxisRotation{{0, 1, 0}, 2}));
    }
    const DamagedCase coordinates[] = {
        {"NaN", "{ NaN 1 } \nnext\n"},
        {"three values", "{ 1 2 3 } \nnext\n"},
    };
    for (const DamagedCase& c : coordinates) {
        SCOPED_TRACE(c.name);
        KeywordTextFile file;
        writeBody(file, c.body);
        DCoordinate2d coordinate{4, 5};
        EXPECT_FALSE(readCoordinate(atValue(file), coordinate));
        EXPECT_EQ(coordinate, (DCoordinate2d{4, 5}));
    }
}

TEST(VectorText, NonFiniteValueWrittenDoesNotReadBack) {
    KeywordTextFile file;
    written(file, [](ObjFileWriter& w) {
        writeVector(w, {1, std::numeric_limits<double>::quiet_NaN(), 2});
    });
    // The refusal comes on reading, and the vector keeps its default value.
    DCoordinate3d vector;
    EXPECT_FALSE(readVector(atValue(file), vector));
    EXPECT_EQ(vector, DCoordinate3d{});
}
