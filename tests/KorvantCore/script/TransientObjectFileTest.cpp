// Values written into keyword text and read back: each plain kind keeps kind and value, the
// older forms of the type still read, and a kind without a saved form here neither breaks the
// text after it nor pretends to be kept.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Shared state of the save-and-read tests. The members collect results by position: the vectors
// grow with each call and are not cleared, so a second read in one test continues the indexes.
// After a read of two values, the next value is read[2] and answers[2]. TransientObject values are
// written to, or raw text is put into, the one file, and the same file is then read.
class SavedValueTest : public ObjectModelTest {
protected:
    // The values, each followed by the line "after 1".
    std::string write(const std::vector<const TransientObject*>& values) {
        // The lambda runs while the file is being written. The result of each writeTo goes into
        // written, so that a test can tell a value kept as itself from one written as something
        // else.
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
        // One reader serves the whole loop, so the values are taken in the order in which they
        // stand in the file, and a value that takes too much or too little shifts what follows.
        ObjFileReader& reader = file.read();
        for (std::size_t i = 0; i < count; ++i) {
            // Holding the values by pointer keeps each at a fixed address while the vector grows.
            // One value can refer to another one read before it, as an element access does to its
            // array, so the addresses must not change. The reference taken here is good for this
            // round of the loop; a later emplace_back may move the pointers themselves.
            auto& value = read.emplace_back(std::make_unique<TransientObject>());
            answers.push_back(TransientObject::readFrom(*value, reader));
            // The marker shows that readFrom stopped exactly at the end of its value. This is an
            // EXPECT, so after a mismatch the loop goes on and the message gives the index of the
            // first value that went out of step.
            EXPECT_STREQ(reader.peekKeyword(), "after") << "value " << i;
            reader.consumeKeyword();
            EXPECT_EQ(reader.readInt(), 1);
        }
    }
    // For text that the writer would not produce itself. The header makes the body readable as a
    // file, and the body must carry an "after 1" line behind each of its count values, since
    // readBack asks for it.
    void readText(const std::string& body, std::size_t count) {
        file.writeText(KeywordTextFile::header("18.0.0") + body);
        readBack(count);
    }

    KeywordTextFile file;
    // Takes the console output during the test. Tests compare it with an empty string to show that
    // nothing was reported, or look for the line that a damaged value gives.
    ConsoleRecorder console;
    std::vector<bool> written;
    std::vector<bool> answers;
    std::vector<std::unique_ptr<TransientObject>> read;
};

struct PlainValue {
    const char* name;
    std::function<void(TransientObject&)> make;
};

// The order counts: the magnitude stands at index 4, and the test below picks it by that number to
// compare signatures. A new entry before it shifts that index. The values are chosen to be awkward
// in text: 0.1 has no exact binary form, so too few digits would change it, and the string holds
// quotes and a backslash that must be escaped.
const PlainValue plainValues[] = {
    {"integer", [](TransientObject& v) { v.setInteger(-42); }},
    {"real", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 0.1); }},
    {"time", [](TransientObject& v) { v.setTime(3600.5); }},
    {"length", [](TransientObject& v) { v.setLength(12.25); }},
    {"magnitude",
     [](TransientObject& v) {
         // The four numbers are the signature. A negative and a zero entry are among them, so a
         // sign or a position lost in the text shows in the comparison.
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
    // The writer takes plain pointers; values keeps the objects alive until the comparison after
    // the read.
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
    // The signature of the magnitude is compared on its own, in addition to isEqual, so the test
    // does not depend on what isEqual takes into account.
    EXPECT_EQ(read[4]->signature(), values[4]->signature());
    EXPECT_EQ(console.output, "");
}

TEST_F(SavedValueTest, OlderTypeFormsNameTheKindOrGiveItAsALetter) {
    // Six values in six forms. Words such as INTEGER name the kind. A single capital letter gives
    // it by its place in the alphabet, so L reads as a boolean and B, the second letter, as a
    // real. LISTRANGE is followed by four bounds, here one integer and three times NULL, which
    // belong to the one value; the "after" line stands behind the fourth.
    readText("\nINTEGER 5\nafter 1\nNWDATA 0\nafter 1\nSTRING \"x\"\nafter 1\nL True\nafter 1"
             "\nLISTRANGE\nINTEGER 1\nNULL\nNULL\nNULL\nafter 1\nB 2.5\nafter 1\n",
             6);
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindInteger);
    EXPECT_EQ(read[0]->getInteger(), 5);
    EXPECT_EQ(read[1]->getKind(), TransientObject::kindVoid) << "object 0 is none";
    EXPECT_STREQ(read[2]->getString(), "x");
    EXPECT_EQ(read[3]->getKind(), TransientObject::kindBoolean) << "L is the twelfth letter";
    EXPECT_TRUE(read[3]->getBoolean());
    // An ASSERT, because the next lines use the bounds, which a value of another kind need not
    // have.
    ASSERT_EQ(read[4]->getKind(), TransientObject::kindListRange);
    EXPECT_EQ(read[4]->rangeBounds()[0]->getInteger(), 1);
    EXPECT_EQ(read[4]->rangeBounds()[1], nullptr);
    EXPECT_EQ(read[5]->getKind(), TransientObject::kindReal);
    EXPECT_EQ(read[5]->getNumber(), 2.5);
}

TEST_F(SavedValueTest, AnObjectIsTheObjectSavedUnderItsNumberOnceRelocated) {
    NwObjFolder* frame = folder(root, "Frame");
    TestObject* station = object(frame, "Station");
    TransientObject value;
    value.setObject(station);
    // The object exists in the tree like the station does, but it is never registered under its
    // number below. For the relocation this is the same as an object that the file names and
    // nobody restored.
    TransientObject gone;
    gone.setObject(object(frame, "Gone"));
    write({&value, &gone});
    // The table of saved objects is shared by the whole process, as the static call shows.
    // Emptying it before the read makes sure that a number is found because this test registered
    // it, not because something was left there.
    ObjFileReader::savedObjects().release();
    readBack(2);

    EXPECT_EQ(read[0]->getKind(), TransientObject::kindVoid) << "no object before relocation";
    const std::string text = file.body();
    // The letter q starts the first object value in the body. It is followed by a space and the
    // number in hexadecimal, so the digits begin two characters further on and are converted with
    // base 16. With "q 1f" the number would be 31.
    const std::size_t at = text.find('q');
    ASSERT_NE(at, std::string::npos) << text;
    const int number = std::stoi(text.substr(at + 2), nullptr, 16);
    ASSERT_TRUE(ObjFileReader::registerSavedObject(station, number));
    // Reading has kept just the number; relocate looks it up. The station is registered by now and
    // is found. The second number is not in the table, so that value becomes void and gives the
    // console line checked below.
    read[0]->relocate();
    read[1]->relocate();
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindObject);
    EXPECT_EQ(read[0]->getObjectIfObject(), station);
    EXPECT_EQ(read[1]->getKind(), TransientObject::kindVoid);
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix:
    // the message must be the first output, and the number behind it is left open.
    EXPECT_EQ(console.output.rfind("Internal error: Could not find new pointer for ", 0), 0u)
        << console.output;
    // The table would otherwise keep a pointer to the station after the fixture and its objects
    // are gone, and a later test could find it under the same number.
    ObjFileReader::savedObjects().release();
}

TEST_F(SavedValueTest, AKindWithoutASavedFormHereIsVoidAndSaysSo) {
    TransientObject array;
    // The arguments are element kind, first size, second size and open-size flag. A second size of
    // 0 means one dimension, so this array has 3 elements.
    array.setArray(TransientObject::kindObject, 3, 0, false);
    TransientObject after;
    after.setInteger(9);
    // For the array writeTo answers false but still writes a complete value, a void. That is why
    // the integer behind it can be read.
    write({&array, &after});
    EXPECT_FALSE(written[0]) << "an array of objects is written as void";
    EXPECT_TRUE(written[1]);
    readBack(2);
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(read[1]->getInteger(), 9) << "the text after it is intact";

    // The results are appended to those of the first read, so the list block is at index 2 and the
    // integer at index 3. The block reaches to its closing brace; were it not skipped up to there,
    // the "after" check would meet "something" instead.
    readText("\nt {\nsomething 1\n}\nafter 1\nd 4\nafter 1\n", 2);
    EXPECT_FALSE(answers[2]) << "a list block is skipped as a whole";
    EXPECT_EQ(read[2]->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(read[3]->getInteger(), 4);
}

// Reals at the edges of what a double holds print after a save as they printed before it: the
// sign of a not-a-number (the one that infinity minus infinity gives prints "-nan"), the
// infinities, a negative zero, the largest and the smallest values, alone and as elements of an
// array.
TEST_F(SavedValueTest, RealsAtTheEdgesPrintAsBeforeTheSave) {
    using T = TransientObject;
    using limits = std::numeric_limits<double>;
    // Nine values, from which ten objects are made: one for each real and one array holding all
    // nine. Both signs of the not-a-number are given explicitly.
    const double reals[] = {
        -limits::quiet_NaN(), limits::quiet_NaN(), limits::infinity(), -limits::infinity(), -0.0,
        limits::max(),        limits::lowest(),    limits::min(),      limits::denorm_min()};
    std::vector<std::unique_ptr<T>> values;
    for (double real : reals) {
        values.push_back(std::make_unique<T>());
        values.back()->setNumber(T::kindReal, real);
    }
    values.push_back(std::make_unique<T>());
    T& array = *values.back();
    // The block of a length array is a plain run of doubles, so the reals can be copied in
    // directly. The array must be made with the full size first, since std::copy does not enlarge
    // it.
    array.setArray(T::kindLength, static_cast<std::int32_t>(std::size(reals)), 0, false);
    std::copy(std::begin(reals), std::end(reals), static_cast<double*>(array.elementBlock()));
    std::vector<const T*> order;
    for (const auto& value : values)
        order.push_back(value.get());

    const std::string text = write(order);
    readBack(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The printed texts are compared rather than the numbers: a not-a-number is unequal even
        // to itself, and -0.0 equals 0.0, so a comparison of doubles would fail in the first case
        // and miss a lost sign in the second.
        std::string before;
        std::string after;
        values[i]->printOn(before);
        read[i]->printOn(after);
        EXPECT_EQ(after, before) << text;
    }
}

// Arrays keep their element kind, sizes, open-size flag and elements, the first index fastest;
// written again after reading, they give the same text.
TEST_F(SavedValueTest, ArraysComeBackWithTheirElements) {
    using T = TransientObject;
    // A 3 x 2 array has 6 elements, filled with -7, 4, 15, 26, 37 and 48. With the first index
    // fastest, element [3, 2] is at (3 - 1) + (2 - 1) * 3 = 5, the last place, which is checked
    // after the read. The type used in each cast below must fit the element kind: 32-bit integers,
    // doubles, one byte for a boolean, a pointer for texts and for mixed values.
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
    // An array of any kind holds pointers to values of their own. The middle pointer is left null
    // on purpose, as the case of an element that was never set.
    TransientObject mixed;
    mixed.setArray(T::kindAny, 3, 0, false);
    static_cast<T**>(mixed.elementBlock())[0] = T::allocate();
    static_cast<T**>(mixed.elementBlock())[0]->setInteger(5);
    static_cast<T**>(mixed.elementBlock())[2] = T::allocate();
    static_cast<T**>(mixed.elementBlock())[2]->setString("x");
    // No elements at all, but the open-size flag is set. The value must still come back as an
    // array and not as void.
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
    EXPECT_EQ(static_cast<T**>(read[4]->elementBlock())[1], nullptr)
        << "an absent element comes back absent";
    EXPECT_NE(first.find(" 5 0\n"), std::string::npos) << "written as 0 after the 5: " << first;

    std::vector<const T*> again;
    for (const auto& value : read)
        again.push_back(value.get());
    // A second file object, so that the new text does not go through the fixture's write, which
    // would add further entries to written. Equal texts also cover the elements that are not
    // compared one by one above.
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

// An array of a size that a declaration allows, here 4096 x 4097 integers, comes back with its
// sizes and elements.
TEST_F(SavedValueTest, AnArrayOfTheSizeADeclarationAllowsComesBack) {
    // This is the sum that typeByteOf, further down, uses for kinds above kindIndex. The byte goes
    // straight into the text as the start of the value.
    const std::string type(1, static_cast<char>(TransientObject::kindArray + 114));
    // The count is 4096 * 4097 = 16781312 elements. The string holds " 0" for each but the last,
    // 33562622 characters: spaces at even places, zeros at odd ones. The " 3" added below is the
    // last element, so finding 3 at index 16781311 proves that none was dropped or read twice.
    std::string elements(2 * (4096 * 4097 - 1), ' ');
    for (std::size_t i = 1; i < elements.size(); i += 2)
        elements[i] = '0';
    readText("\n" + type + " d 0 4096 4097 false" + elements + " 3\nafter 1\n", 1);
    ASSERT_EQ(read[0]->getKind(), TransientObject::kindArray);
    EXPECT_EQ(read[0]->firstSize(), 4096);
    EXPECT_EQ(read[0]->secondSize(), 4097);
    EXPECT_EQ(static_cast<std::int32_t*>(read[0]->elementBlock())[4096 * 4097 - 1], 3);
    EXPECT_EQ(console.output, "");
}

// A damaged file gives an array more elements than a declared array holds, or a negative size:
// the value reads as void with one line on the console, nothing is allocated, and the text after
// it reads.
TEST_F(SavedValueTest, AnArrayOfImpossibleSizeReadsAsVoid) {
    const std::string type(1, static_cast<char>(TransientObject::kindArray + 114));
    // The first size is too large on its own. In the second value each size is moderate but the
    // product, 10000 * 10001 = 100010000, is too large, so the sizes must be judged together. The
    // third is negative. None of the three has elements in the text, so the reader must not look
    // for them. The fourth value is sound and shows that reading goes on.
    readText("\n" + type + " d 0 100000001 0 false\nafter 1\n" + type +
                 " d 0 10000 10001 false\nafter 1\n" + type + " d 0 -1 0 false\nafter 1\n" + type +
                 " d 0 2 0 false 3 4\nafter 1\n",
             4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i]->getKind(), TransientObject::kindVoid) << i;
        EXPECT_FALSE(answers[i]) << i;
    }
    const std::vector<std::string> lines = console.lines();
    // Exactly three lines, one for each refused value; the valid array must not add one.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.starts_with("Invalid array of "); }),
              3);
    ASSERT_EQ(read[3]->getKind(), TransientObject::kindArray);
    EXPECT_EQ(static_cast<std::int32_t*>(read[3]->elementBlock())[1], 4);
}

// The byte a value of the kind starts with.
std::string typeByteOf(std::uint8_t kind) {
    // Two ranges of codes with a gap of 14 between them: if kindIndex were n, it would give n +
    // 100 and the next kind n + 115. Codes above 127 do not fit a signed char as positive numbers,
    // hence the explicit cast.
    return std::string(
        1, static_cast<char>(kind <= TransientObject::kindIndex ? kind + 100 : kind + 114));
}

// Values that name objects keep them by number: once the objects are registered under the
// numbers written, relocation gives each value its object back, and the value written again is
// the text first written.
TEST_F(SavedValueTest, ValuesNamingObjectsComeBackOnceRelocated) {
    using T = TransientObject;
    TestMethod* called = method(root, "called");
    TestObject* station = object(root, "Station");
    // Declared before the value that borrows it, so it outlives that value. The test passes its
    // address to setList without handing it over, unlike the lists made with new below.
    List_1D borrowedList(nullptr, List::copyMode, ldtInteger);
    T array;
    array.setArray(T::kindInteger, 3, 0, false);
    T method;
    method.setMethod(&called->core(), nullptr);
    T access;
    access.setAccessObject(TolvaneObjectAccess::bind(station));
    T borrowed;
    borrowed.setList(&borrowedList);
    T element;
    // The element access refers to the array value above, not to a copy. The array must therefore
    // come earlier in the list of values, and after the read this value must point to read[0].
    element.setElementAccess(&array, 1, 2);
    T range;
    T* bounds[4] = {T::allocate(), nullptr, T::allocate(), nullptr};
    bounds[0]->setInteger(1);
    bounds[2]->setString("x");
    range.setListRange(bounds);
    T owned;
    owned.setOwnedObject(T::kindList, new List_1D(nullptr, List::copyMode, ldtString), true);
    T sequence;
    sequence.setTimeSequence(new List_1D(nullptr, List::copyMode, ldtReal), true);
    T none;
    none.initForKind(T::kindNone);
    // The order decides the numbers: array 1, method 2, station 3, borrowed list 4. The text "> 4"
    // looked for below and the registrations after the read rest on it, so a value inserted here
    // changes them too.
    const std::vector<const T*> values = {&array, &method, &access,   &borrowed, &element,
                                          &range, &owned,  &sequence, &none};
    // A new pass is started before each of the two writes, here and near the end, so that both
    // begin alike and their texts can be compared.
    List::nextSavePass();
    const std::string first = write(values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(written[i]) << i << first;
    }
    // A borrowed list is written as a reference to its number, in contrast to an owned one, which
    // is saved with its content and read as a new list.
    EXPECT_NE(first.find("\n" + typeByteOf(T::kindList) + " > 4\n"), std::string::npos) << first;

    // Emptied before the read, not after it. The test registers numbers 2 to 4 itself but nothing
    // for 1: there the array that was read has to answer, or the element access would not find it.
    ObjFileReader::savedObjects().release();
    readBack(values.size());
    // The writer numbered the array, the method, the station and the list in this order.
    ASSERT_TRUE(ObjFileReader::registerSavedObject(called, 2));
    ASSERT_TRUE(ObjFileReader::registerSavedObject(station, 3));
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&borrowedList, 4));
    // Done after the registrations, since a number not yet in the table gives a console line and a
    // void value. The empty console checked next shows that each number was found.
    for (auto& value : read)
        value->relocate();
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(read[1]->getKind(), T::kindMethod);
    EXPECT_EQ(read[1]->getCore(), &called->core());
    ASSERT_EQ(read[2]->getKind(), T::kindAccess);
    EXPECT_EQ(static_cast<TolvaneObjectAccess*>(read[2]->getPointer())->target(), station);
    EXPECT_EQ(read[3]->getKind(), T::kindList);
    EXPECT_EQ(read[3]->getPointer(), &borrowedList);
    ASSERT_EQ(read[4]->getKind(), T::kindElementAccess);
    EXPECT_EQ(read[4]->accessedArray(), read[0].get());
    EXPECT_EQ(read[4]->elementSelector(), 2u);
    ASSERT_EQ(read[5]->getKind(), T::kindListRange);
    EXPECT_EQ(read[5]->rangeBounds()[0]->getInteger(), 1);
    EXPECT_EQ(read[5]->rangeBounds()[1], nullptr);
    EXPECT_STREQ(read[5]->rangeBounds()[2]->getString(), "x");
    ASSERT_EQ(read[6]->getKind(), T::kindList);
    EXPECT_NE(read[6]->getPointer(), owned.getPointer()) << "an owned list is read as a new one";
    ASSERT_EQ(read[7]->getKind(), T::kindTimeSequence);
    EXPECT_TRUE(read[7]->ownsValue());
    EXPECT_NE(read[7]->getPointer(), sequence.getPointer());
    EXPECT_EQ(read[8]->getKind(), T::kindNone);

    // The relocated values must give the first text again, numbers included. This also tests parts
    // with no check of their own, such as the content of the owned lists.
    std::vector<const T*> again;
    for (const auto& value : read)
        again.push_back(value.get());
    List::nextSavePass();
    KeywordTextFile second;
    EXPECT_EQ(second.write([&](ObjFileWriter& writer) {
        for (const T* value : again) {
            value->writeTo(writer);
            writer.writeKeyword("after");
            writer.writeSpacedInt(1);
        }
    }),
              first);
    // The table holds the address of borrowedList, a local variable that ends with this test.
    ObjFileReader::savedObjects().release();
}

// The 3D face of an object comes back as the 3D face of the same object, written again as it
// was first written; one of a part inside the 3D counterpart (an index list behind) reads as
// void.
TEST_F(SavedValueTest, TheThreeDFaceOfAnObjectComesBackAsItself) {
    using T = TransientObject;
    TestObject* station = object(root, "Station");
    T face;
    face.setAccessObject(Access3D::of(station));
    List::nextSavePass();
    const std::string first = write({&face});
    EXPECT_NE(first.find("\"Access3D\""), std::string::npos) << first;
    ObjFileReader::savedObjects().release();
    readBack(1);
    // The station is the one object that the text names, so its number is 1.
    ASSERT_TRUE(ObjFileReader::registerSavedObject(station, 1));
    read[0]->relocate();
    ASSERT_EQ(read[0]->getKind(), T::kindAccess);
    auto* access = static_cast<TolvaneObjectAccess*>(read[0]->getPointer());
    // The class tells the 3D face from the ordinary access, which has the same target; checking
    // the target alone would let a mix-up pass.
    EXPECT_EQ(access->getClass(), Access3D::Class());
    EXPECT_EQ(access->target(), station);
    List::nextSavePass();
    KeywordTextFile second;
    EXPECT_EQ(second.write([&](ObjFileWriter& writer) {
        read[0]->writeTo(writer);
        writer.writeKeyword("after");
        writer.writeSpacedInt(1);
    }),
              first);
    ObjFileReader::savedObjects().release();
}

TEST_F(SavedValueTest, TheThreeDFaceOfAPartReadsAsVoid) {
    TestObject* station = object(root, "Station");
    ObjFileReader::savedObjects().release();
    // The value names object 1 with the index 2 behind it. The station is registered under 1
    // below, so the object is found and the void result comes from the index, not from a missing
    // object.
    readText("\n" + typeByteOf(TransientObject::kindAccess) + " \"Access3D\" 1 2\nafter 1\n", 1);
    ASSERT_TRUE(ObjFileReader::registerSavedObject(station, 1));
    read[0]->relocate();
    EXPECT_EQ(read[0]->getKind(), TransientObject::kindVoid);
    ObjFileReader::savedObjects().release();
}

// Damaged or foreign values read as void, say why where the reason is the file's, and leave the
// text after them intact.
TEST_F(SavedValueTest, ValuesThatCannotBeRestoredReadAsVoid) {
    using T = TransientObject;
    // One damaged value: its name for the trace, its text without the "after" line, and the
    // expected console line. A null line means that the console is not looked at for that case.
    struct Case {
        const char* what;
        std::string text;
        const char* line; // the console line it gives, if any
    };
    // The numbers in the text are hexadecimal and those in the messages decimal: 7b is 7 * 16 + 11
    // = 123, and 7c, 7d and 7e are 124, 125 and 126. Each case has a number of its own, so a
    // message found in the common output belongs to exactly one case.
    const std::vector<Case> cases = {
        {"a list block of no list class", typeByteOf(T::kindList) + "\nnolist {\nx 1\n}", nullptr},
        {"a borrowed list that is not there", typeByteOf(T::kindList) + " > 7b",
         "Internal error: Could not find new pointer for 123"},
        {"a method object that is not there", typeByteOf(T::kindMethod) + " M 7c 0",
         "Internal error: Could not find new pointer for 124"},
        {"an attribute method of no object", typeByteOf(T::kindMethod) + " F 0 \"act\"", nullptr},
        {"an access of a class not made here",
         typeByteOf(T::kindAccess) + " \"Access3DViewer\" 0 1 2", nullptr},
        {"a cell reference with indexes under way",
         typeByteOf(T::kindListAccess) + " 1 0 True\nTransArr 1 {\n- d 1\n}", nullptr},
        {"a name access of no object", typeByteOf(T::kindNameAccess) + " 7e \"x\"",
         "Internal error: Could not find new pointer for 126"},
        {"an element access of no array", typeByteOf(T::kindElementAccess) + " 7d 1 0",
         "Internal error: Could not find new pointer for 125"},
        {"a COM object", typeByteOf(T::kindComObject), nullptr},
        {"an error cell", typeByteOf(T::kindErrorCell), "TransientObject: invalid type 30"},
        {"a formula", typeByteOf(T::kindFormula), "TransientObject: invalid type 32"},
        {"a core", typeByteOf(T::kindCore), "TransientObject: invalid type 34"},
    };
    // All cases go into one text, so a value that is not skipped cleanly also disturbs the cases
    // behind it, and the "after" checks in readBack show where that began.
    std::string body;
    for (const Case& c : cases)
        body += "\n" + c.text + "\nafter 1";
    ObjFileReader::savedObjects().release();
    readText(body + "\n", cases.size());
    // Some values become void while being read, others when their number is looked up. Relocating
    // them all brings out the messages about missing pointers before the output is searched.
    for (auto& value : read)
        value->relocate();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(read[i]->getKind(), T::kindVoid);
        if (cases[i].line) {
            EXPECT_NE(console.output.find(cases[i].line), std::string::npos) << console.output;
        }
    }
}

// A list variable a method gives back is written in its own form, with its list, and reads back
// as a variable of its own holding an equal list.
class SavedListVariableTest : public ScriptRunTest {
protected:
    // Writes the one value with no "after" line behind it, and checks inside the lambda that it
    // was kept as itself. Each call replaces the content of the file, so whatever is to be read
    // from it must be read before the next call.
    std::string written(const TransientObject& value) {
        List::nextSavePass();
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(value.writeTo(writer)); });
    }

    KeywordTextFile file;
};

TEST_F(SavedListVariableTest, AListVariableComesBackWithItsList) {
    RunOutcome outcome = runSource("-> any\n"
                                   "var t: table[integer, string]\n"
                                   "t.create\n"
                                   "t[1, 1] := 5\n"
                                   "t[2, 3] := \"eight\"\n"
                                   "return t\n");
    // Stops the test if the method gave no result, because the following lines dereference it; the
    // error text of the run is shown instead.
    ASSERT_TRUE(outcome.result) << outcome.error;
    const std::uint8_t kind = outcome.result->getKind();
    // Either kind is accepted for the returned variable. What matters is that the value read back
    // has the same one, which is why it is remembered here.
    ASSERT_TRUE(kind == TransientObject::kindListVar ||
                kind == TransientObject::kindDetachedListVar);
    const std::string first = written(*outcome.result);
    EXPECT_NE(first.find("\nlist {\n"), std::string::npos) << first;

    TransientObject read;
    // Read while the file still holds the first text; the last line of the test writes to the same
    // file again.
    ASSERT_TRUE(TransientObject::readFrom(read, file.read())) << first;
    read.relocate();
    EXPECT_EQ(read.getKind(), kind);
    List* list = read.getList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, outcome.result->getList()) << "the read variable holds a list of its own";
    TransientObject number;
    // Column and row count from 1, as in the source: [1, 1] holds 5 and [2, 3] holds "eight". The
    // cells cover both column types and a row that is not the first.
    list->getCell(1, 1, number);
    EXPECT_EQ(number.getInteger(), 5);
    TransientObject text;
    list->getCell(2, 3, text);
    EXPECT_STREQ(text.getString(), "eight");
    EXPECT_EQ(written(read), first);
}

} // namespace
