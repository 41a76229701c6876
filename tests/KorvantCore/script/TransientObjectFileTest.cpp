// Values written into keyword text and read back: each plain kind keeps kind and value, the
// older forms of the type still read, and a kind without a saved form here neither breaks the
// text after it nor pretends to be kept.
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class SavedValueTest : public ObjectModelTest {
protected:
    // The values, each followed by the line "after 1".
    std::string write(const std::vector<const TransientObject*>& values) {
        return file.write([&](ObjFileWriter& writer) {
            for (const TransientObject* value : values) {
                written.push_back(value->writeTo(writer));
                writer.writeKeyword("after");
                writer.writeSpacedInt(1);
            }
        });
    }
    // Reads as many values, each with the "after" line behind it.
    void readBack(std::size_t count) {
        ObjFileReader& reader = file.read();
        for (std::size_t i = 0; i < count; ++i) {
            auto& value = read.emplace_back(std::make_unique<TransientObject>());
            answers.push_back(TransientObject::readFrom(*value, reader));
            EXPECT_STREQ(reader.peekKeyword(), "after") << "value " << i;
            reader.consumeKeyword();
            EXPECT_EQ(reader.readInt(), 1);
        }
    }
    void readText(const std::string& body, std::size_t count) {
        file.writeText(KeywordTextFile::header("18.0.0") + body);
        readBack(count);
    }

    KeywordTextFile file;
    ConsoleRecorder console;
    std::vector<bool> written;
    std::vector<bool> answers;
    std::vector<std::unique_ptr<TransientObject>> read;
};

struct PlainValue {
    const char* name;
    std::function<void(TransientObject&)> make;
};

const PlainValue plainValues[] = {
    {"integer", [](TransientObject& v) { v.setInteger(-42); }},
    {"real", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 0.1); }},
    {"time", [](TransientObject& v) { v.setTime(3600.5); }},
    {"length", [](TransientObject& v) { v.setLength(12.25); }},
    {"magnitude",
     [](TransientObject& v) {
         v.setMagnitude(7.5, {1, -2, 0, 1});
     }},
    {"date", [](TransientObject& v) { v.setDate(45000); }},
    {"boolean", [](TransientObject& v) { v.setBoolean(true); }},
    {"string", [](TransientObject& v) { v.setString("say \"red\"\\now"); }},
    {"path", [](TransientObject& v) { v.setPathFromText("Frame.Station"); }},
    {"void", [](TransientObject& v) { v.setVoid(); }},
};

TEST_F(SavedValueTest, PlainKindsComeBackWithTheirKindAndValue) {
    std::vector<std::unique_ptr<TransientObject>> values;
    std::vector<const TransientObject*> order;
    for (const PlainValue& plain : plainValues) {
        values.push_back(std::make_unique<TransientObject>());
        plain.make(*values.back());
        order.push_back(values.back().get());
    }
    const std::string text = write(order);
    readBack(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(plainValues[i].name);
        EXPECT_TRUE(written[i]);
        EXPECT_TRUE(answers[i]);
        EXPECT_EQ(read[i]->getKind(), values[i]->getKind()) << text;
        EXPECT_TRUE(TransientObject::isEqual(*read[i], *values[i])) << text;
    }
    EXPECT_EQ(read[4]->signature(), values[4]->signature());
    EXPECT_EQ(console.output, "");
}

TEST_F(SavedValueTest, OlderTypeFormsNameTheKindOrGiveItAsALetter) {
    readText("\nINTEGER 5\nafter 1\nNWDATA 0\nafter 1\nSTRING \"x\"\nafter 1\nL True\nafter 1"
             "\nLISTRANGE 1 2\nafter 1\nB 2.5\nafter 1\n",
             6);
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindInteger);
    EXPECT_EQ(read[0]->getInteger(), 5);
    EXPECT_EQ(read[1]->getKind(), TransientObject::kindVoid) << "object 0 is none";
    EXPECT_STREQ(read[2]->getString(), "x");
    EXPECT_EQ(read[3]->getKind(), TransientObject::kindBoolean) << "L is the twelfth letter";
    EXPECT_TRUE(read[3]->getBoolean());
    EXPECT_EQ(read[4]->getKind(), TransientObject::kindVoid) << "a list range is not read here";
    EXPECT_FALSE(answers[4]);
    EXPECT_EQ(read[5]->getKind(), TransientObject::kindReal);
    EXPECT_EQ(read[5]->getNumber(), 2.5);
}

TEST_F(SavedValueTest, AnObjectIsTheObjectSavedUnderItsNumberOnceRelocated) {
    NwObjFolder* frame = folder(root, "Frame");
    TestObject* station = object(frame, "Station");
    TransientObject value;
    value.setObject(station);
    TransientObject gone;
    gone.setObject(object(frame, "Gone"));
    write({&value, &gone});
    ObjFileReader::savedObjects().release();
    readBack(2);

    EXPECT_EQ(read[0]->getKind(), TransientObject::kindVoid) << "no object before relocation";
    const std::string text = file.body();
    const std::size_t at = text.find('q');
    ASSERT_NE(at, std::string::npos) << text;
    const int number = std::stoi(text.substr(at + 2), nullptr, 16);
    ASSERT_TRUE(ObjFileReader::registerSavedObject(station, number));
    read[0]->relocate();
    read[1]->relocate();
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindObject);
    EXPECT_EQ(read[0]->getObjectIfObject(), station);
    EXPECT_EQ(read[1]->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(console.output.rfind("Internal error: Could not find new pointer for ", 0), 0u)
        << console.output;
    ObjFileReader::savedObjects().release();
}

TEST_F(SavedValueTest, AKindWithoutASavedFormHereIsVoidAndSaysSo) {
    TransientObject array;
    array.setArray(TransientObject::kindObject, 3, 0, false);
    TransientObject after;
    after.setInteger(9);
    write({&array, &after});
    EXPECT_FALSE(written[0]) << "an array of objects is written as void";
    EXPECT_TRUE(written[1]);
    readBack(2);
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(read[1]->getInteger(), 9) << "the text after it is intact";

    readText("\nt {\nsomething 1\n}\nafter 1\nd 4\nafter 1\n", 2);
    EXPECT_FALSE(answers[2]) << "a list block is skipped as a whole";
    EXPECT_EQ(read[2]->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(read[3]->getInteger(), 4);
}

// Arrays keep their element kind, sizes, open-size flag and elements, the first index fastest;
// written again after reading, they give the same text.
TEST_F(SavedValueTest, ArraysComeBackWithTheirElements) {
    using T = TransientObject;
    TransientObject integers;
    integers.setArray(T::kindInteger, 3, 2, false);
    for (int i = 0; i < 6; ++i)
        static_cast<std::int32_t*>(integers.elementBlock())[i] = i * 11 - 7;
    TransientObject reals;
    reals.setArray(T::kindReal, 2, 0, true);
    static_cast<double*>(reals.elementBlock())[0] = 0.1;
    static_cast<double*>(reals.elementBlock())[1] = -2.5e9;
    TransientObject booleans;
    booleans.setArray(T::kindBoolean, 2, 0, false);
    static_cast<std::uint8_t*>(booleans.elementBlock())[1] = 1;
    TransientObject texts;
    const char* const words[] = {"red", "say \"blue\""};
    texts.setStringArray(words, 2);
    TransientObject mixed;
    mixed.setArray(T::kindAny, 3, 0, false);
    static_cast<T**>(mixed.elementBlock())[0] = T::allocate();
    static_cast<T**>(mixed.elementBlock())[0]->setInteger(5);
    static_cast<T**>(mixed.elementBlock())[2] = T::allocate();
    static_cast<T**>(mixed.elementBlock())[2]->setString("x");
    TransientObject empty;
    empty.setArray(T::kindInteger, 0, 0, true);
    const std::vector<const T*> values = {&integers, &reals, &booleans, &texts, &mixed, &empty};

    const std::string first = write(values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(written[i]) << i;
    }
    readBack(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(answers[i]) << i;
        ASSERT_EQ(read[i]->getKind(), T::kindArray) << i;
        EXPECT_EQ(read[i]->elementKind(), values[i]->elementKind()) << i;
        EXPECT_EQ(read[i]->firstSize(), values[i]->firstSize()) << i;
        EXPECT_EQ(read[i]->secondSize(), values[i]->secondSize()) << i;
        EXPECT_EQ(read[i]->openSize(), values[i]->openSize()) << i;
    }
    EXPECT_EQ(static_cast<std::int32_t*>(read[0]->elementBlock())[5], 48);
    EXPECT_EQ(static_cast<double*>(read[1]->elementBlock())[0], 0.1);
    EXPECT_EQ(static_cast<std::uint8_t*>(read[2]->elementBlock())[1], 1);
    EXPECT_STREQ(static_cast<char**>(read[3]->elementBlock())[1], "say \"blue\"");
    EXPECT_EQ(static_cast<T**>(read[4]->elementBlock())[0]->getInteger(), 5);
    EXPECT_EQ(static_cast<T**>(read[4]->elementBlock())[1]->getKind(), T::kindVoid)
        << "an absent element comes back void";

    std::vector<const T*> again;
    for (const auto& value : read)
        again.push_back(value.get());
    KeywordTextFile second;
    const std::string text = second.write([&](ObjFileWriter& writer) {
        for (const T* value : again) {
            value->writeTo(writer);
            writer.writeKeyword("after");
            writer.writeSpacedInt(1);
        }
    });
    EXPECT_EQ(text, first);
}

// A damaged file gives an array more elements than an array holds, or a negative size: the value
// reads as void with one line on the console, nothing is allocated, and the text after it reads.
TEST_F(SavedValueTest, AnArrayOfImpossibleSizeReadsAsVoid) {
    const std::string type(1, static_cast<char>(TransientObject::kindArray + 114));
    readText("\n" + type + " d 0 16777216 0 false\nafter 1\n" + type +
                 " d 0 4096 4097 false\nafter 1\n" + type + " d 0 -1 0 false\nafter 1\n" + type +
                 " d 0 2 0 false 3 4\nafter 1\n",
             4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i]->getKind(), TransientObject::kindVoid) << i;
        EXPECT_FALSE(answers[i]) << i;
    }
    const std::vector<std::string> lines = console.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.starts_with("Invalid array of "); }),
              3);
    ASSERT_EQ(read[3]->getKind(), TransientObject::kindArray);
    EXPECT_EQ(static_cast<std::int32_t*>(read[3]->elementBlock())[1], 4);
}

} // namespace
