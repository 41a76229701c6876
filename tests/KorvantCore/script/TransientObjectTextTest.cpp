// The text forms of values: the plain text, the text with units, the unit text of magnitudes,
// arrays and ranges, texts cut to their buffer, and values read back from typed texts.
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using T = TransientObject;

// Lengths shown in kilometres for every case.
class TextForms : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        T::setDisplayUnitFactor(T::kindLength, 1000);
        T::setDisplayUnitText(T::kindLength, "km");
    }
    void TearDown() override {
        T::setDisplayUnitFactor(T::kindLength, 1);
        T::setDisplayUnitText(T::kindLength, "m");
        T::setMoneyUnitText("$");
        ObjectModelTest::TearDown();
    }

    static std::string plain(const T& value, std::size_t size = 200) {
        std::string buffer(size, '\x7f');
        value.printOn(buffer.data(), size);
        return buffer.c_str();
    }
    static std::string withUnit(const T& value, std::size_t size = 200) {
        std::string buffer(size, '\x7f');
        value.printWithUnit(buffer.data(), size, nullptr);
        return buffer.c_str();
    }
};

using Make = std::function<void(T&)>;

struct TextCase {
    const char* what;
    Make make;
    const char* plain;
    const char* withUnit;
};

// An integer array of the rows.
void integerRows(T& v, std::int32_t columns, std::int32_t rows, bool open,
                 std::initializer_list<std::int32_t> elements) {
    v.setArray(T::kindInteger, columns, rows, open);
    std::int32_t i = 0;
    for (std::int32_t element : elements)
        static_cast<std::int32_t*>(v.elementBlock())[i++] = element;
}

T* integerRecord(std::int32_t n) {
    T* record = T::allocate();
    record->setInteger(n);
    return record;
}

TEST_F(TextForms, EachKindPrintsItsPlainTextAndItsTextWithUnits) {
    const TextCase cases[] = {
        {"real 0.5", [](T& v) { v.setNumber(T::kindReal, 0.5); }, "0.5", "0.5"},
        {"real 2.0", [](T& v) { v.setNumber(T::kindReal, 2.0); }, "2", "2.0"},
        {"real 1e20", [](T& v) { v.setNumber(T::kindReal, 1e20); }, "1e+20", "1e+20"},
        {"integer", [](T& v) { v.setInteger(-7); }, "-7", "-7"},
        {"length 1.5 m", [](T& v) { v.setLength(1.5); }, "0.0015", "0.0015 km"},
        {"length 1500 m", [](T& v) { v.setLength(1500); }, "1.5", "1.5 km"},
        {"weight", [](T& v) { v.setWeight(2); }, "2", "2 kg"},
        {"time 65.5 s", [](T& v) { v.setTime(65.5); }, "1:05.5000", "1:05.5000"},
        {"time 90061 s", [](T& v) { v.setTime(90061); }, "1:01:01:01.0000", "1:01:01:01.0000"},
        {"magnitude",
         [](T& v) {
             v.setMagnitude(3, {1, -2, 1, 0});
         },
         "3", "3 kg*m/s²"},
        {"boolean", [](T& v) { v.setBoolean(true); }, "true", "true"},
        {"string", [](T& v) { v.setString("Grüße"); }, "Grüße", "\"Grüße\""},
        {"void", [](T& v) { v.setVoid(); }, "VOID", "VOID"},
        {"index", [](T& v) { v.setIndex(2.5); }, "#2.5", "#2.5"},
        {"object absent", [](T& v) { v.setObject(nullptr); }, "VOID", "VOID"},
        {"empty path", [](T& v) { v.setPathFromText(""); }, "", "VOID"},
        {"range of four bounds",
         [](T& v) {
             v.setListRange(
                 {integerRecord(1), integerRecord(2), integerRecord(3), integerRecord(4)});
         },
         "{1,2}..{3,4}", "{1,2}..{3,4}"},
        {"range of a void from-column bound",
         [](T& v) {
             v.setListRange({nullptr, nullptr, nullptr, nullptr});
         },
         "{*}", "{*}"},
        {"empty array", [](T& v) { v.setArray(T::kindInteger, 0, 0, true); }, "[]", "[]"},
        {"2 x 2 integers",
         [](T& v) {
             integerRows(v, 2, 2, false, {1, 2, 3, 4});
         },
         "[1, 2][3, 4]", "\n[1, 2]\n[3, 4]"},
        {"row of lengths",
         [](T& v) {
             v.setArray(T::kindLength, 2, 0, false);
             static_cast<double*>(v.elementBlock())[0] = 500;
             static_cast<double*>(v.elementBlock())[1] = 2000;
         },
         "[0.5, 2]", "[0.5 km, 2 km]"},
        {"row of texts",
         [](T& v) {
             v.setArray(T::kindString, 2, 0, true);
             static_cast<char**>(v.elementBlock())[1] = BaseDLL::FastStrDup1("b");
         },
         "[, b]", "[\"\", \"b\"]"},
        {"row of any",
         [](T& v) {
             v.setArray(T::kindAny, 2, 0, true);
             static_cast<T**>(v.elementBlock())[0] = integerRecord(9);
         },
         "[9, ]", "[9, VOID]"},
    };
    for (const TextCase& c : cases) {
        T value;
        c.make(value);
        EXPECT_EQ(plain(value), c.plain) << c.what;
        EXPECT_EQ(withUnit(value), c.withUnit) << c.what;
    }
}

TEST_F(TextForms, AMagnitudeNamesItsUnitBySignature) {
    struct Case {
        T::Signature signature;
        const char* money;
        const char* unit;
    } const cases[] = {
        {{1, -2, 1, 0}, "$", "kg*m/s²"},
        {{0, -1, 0, -1}, "$", "/(s*$)"},
        {{3, 0, 0, 0}, "$", "m³"},
        {{0, 0, 0, 0}, "$", ""},
        {{4, 0, 0, 0}, "$", ""},
        {{-1, 0, 0, -4}, "$", ""},
        // Longer than any fixed buffer of 20 bytes would hold.
        {{1, -1, 1, 2}, "Schweizer Franken", "kg*m*Schweizer Franken²/s"},
        {{-2, -3, -2, -2}, "Dollars of the Bahamas", "/(kg²*m²*s³*Dollars of the Bahamas²)"},
    };
    for (const Case& c : cases) {
        T::setMoneyUnitText(c.money);
        T value;
        value.setMagnitude(1, c.signature);
        EXPECT_EQ(value.magnitudeUnitText(), c.unit) << c.unit;
    }
}

TEST_F(TextForms, TextsAreCutToTheBufferWithoutSplittingACharacter) {
    struct Case {
        const char* text;
        std::size_t size;
        const char* plain;
    } const cases[] = {
        {"abcdef", 4, "abc"},
        {"abcdef", 1, ""},
        {"aä", 3, "a"}, // ä is two bytes: a cut after its first byte drops it
        {"aäb", 4, "aä"},
        {"a\xE2\x82\xAC", 3, "a"}, // € is three bytes
        {"a\xE2\x82\xAC", 4, "a"},
        {"a\xE2\x82\xAC", 5, "a\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        T value;
        value.setString(c.text);
        EXPECT_EQ(plain(value, c.size), c.plain) << c.text << " in " << c.size;
    }
}

TEST_F(TextForms, AnArrayTooLongForItsBufferEndsWithAnEllipsis) {
    T value;
    value.setArray(T::kindInteger, 100, 0, true);
    std::string text = plain(value, 64);
    EXPECT_LT(text.size(), 64u);
    EXPECT_EQ(text.substr(0, 10), "[0, 0, 0, ");
    EXPECT_EQ(text.substr(text.size() - 3), "…");
}

TEST_F(TextForms, ThePlainTextOfALongArrayComesOutWholeAsAText) {
    T value;
    value.setArray(T::kindInteger, 5000, 0, true);
    std::string text;
    value.printOn(text);
    EXPECT_EQ(text.size(), 2 + 5000 + 2 * 4999u);
    EXPECT_EQ(text.back(), ']');
}

struct ReadCase {
    const char* what;
    std::uint8_t kind;
    const char* text;
    std::uint8_t kindRead;
    const char* plain;
};

TEST_F(TextForms, AValueIsReadFromATypedTextAsTheKind) {
    const ReadCase cases[] = {
        {"boolean TRUE", T::kindBoolean, "TRUE", T::kindBoolean, "true"},
        {"boolean yes", T::kindBoolean, "yes", T::kindBoolean, "false"},
        {"integer with blanks and a tail", T::kindInteger, "  -12x", T::kindInteger, "-12"},
        {"integer without digits", T::kindInteger, "x", T::kindInteger, "0"},
        {"real", T::kindReal, "2.5e1", T::kindReal, "25"},
        {"length with unit", T::kindLength, "5 m", T::kindLength, "0.005"},
        {"length in the display unit", T::kindLength, "5", T::kindLength, "5"},
        {"time", T::kindTime, "1:30", T::kindTime, "1:30.0000"},
        {"string", T::kindString, "a b", T::kindString, "a b"},
        {"void", T::kindVoid, "anything", T::kindVoid, "VOID"},
        {"path void", T::kindPathVar, "VOID", T::kindPathVar, ""},
        // Names show in the spelling the name table holds: "A" and "B" are member names.
        {"path of names", T::kindPathVar, "a.b", T::kindPathVar, "A.B"},
        {"object not found", T::kindObject, ".nothing", T::kindVoid, "VOID"},
        {"magnitude from a real", T::kindMagnitude, "3", T::kindReal, "3"},
        {"time sequence is not read", T::kindTimeSequence, "1", T::kindString, "kept"},
        {"present kind", 35, "41", T::kindString, "41"},
    };
    for (const ReadCase& c : cases) {
        T value;
        value.setString("kept");
        value.setFromText(c.text, c.kind);
        EXPECT_EQ(value.getKind(), c.kindRead) << c.what;
        EXPECT_EQ(plain(value), c.plain) << c.what;
    }
}

TEST_F(TextForms, BasisReadAsAPathLinksTheRootFolder) {
    for (const char* text : {"BASIS", "basis", "."}) {
        T value;
        value.setFromText(text, T::kindPathVar);
        ASSERT_NE(value.getPathVar(), nullptr) << text;
        EXPECT_EQ(value.getPathVar()->linkedObject(), root) << text;
    }
}

struct ArrayReadCase {
    const char* what;
    std::uint8_t elementKind;
    std::int32_t firstSize;
    std::int32_t secondSize;
    bool open;
    const char* text;
    std::int32_t firstSizeRead;
    const char* plain;
};

TEST_F(TextForms, AnArrayReadsRowsOfElementsFromAText) {
    const ArrayReadCase cases[] = {
        {"open integers grow", T::kindInteger, 0, 0, true, "[1, 2, 3]", 3, "[1, 2, 3]"},
        {"fixed integers ignore the rest", T::kindInteger, 2, 0, false, "[1, 2, 3]", 2, "[1, 2]"},
        {"open integers shrink", T::kindInteger, 4, 0, true, "[7]", 1, "[7]"},
        {"without brackets", T::kindInteger, 0, 0, true, " 4,5", 2, "[4, 5]"},
        {"two rows", T::kindInteger, 2, 2, false, "[1, 2] [3, 4]", 2, "[1, 2][3, 4]"},
        {"reals from units", T::kindLength, 0, 0, true, "[1 km, 500 m]", 2, "[1, 0.5]"},
        {"booleans", T::kindBoolean, 0, 0, true, "[TRUE, false]", 2, "[true, false]"},
        {"texts", T::kindString, 0, 0, true, "[\"a,b\", \"c\"]", 2, "[a,b, c]"},
        {"times", T::kindTime, 0, 0, true, "[1:30, 2]", 2, "[1:30.0000, 2.0000]"},
        {"any", T::kindAny, 0, 0, true, "[1, \"x\", true, void, 2.5]", 5,
         "[1, x, true, VOID, 2.5]"},
        {"nested", T::kindAny, 0, 0, true, "[[1, 2], 3]", 2, "[[1, 2], 3]"},
        {"paths", T::kindPathVar, 0, 0, true, "[a.b, void]", 2, "[A.B, ]"},
    };
    for (const ArrayReadCase& c : cases) {
        T value;
        value.setArray(c.elementKind, c.firstSize, c.secondSize, c.open);
        value.setArrayFromText(c.text);
        EXPECT_EQ(value.firstSize(), c.firstSizeRead) << c.what;
        EXPECT_EQ(plain(value), c.plain) << c.what;
    }
}

TEST_F(TextForms, DisplayTextsShowDialogFields) {
    T number;
    number.setInteger(5);
    char buffer[T::displayTextSize];
    number.displayText(buffer);
    EXPECT_STREQ(buffer, "5");
    T nothing;
    nothing.displayText(buffer);
    EXPECT_STREQ(buffer, "");
    T longText;
    longText.setString(std::string(500, 'x').c_str());
    longText.displayText(buffer);
    EXPECT_EQ(std::strlen(buffer), T::displayTextSize - 1);
    char16_t wide[T::displayTextSize];
    T word;
    word.setString("Grüße");
    word.displayTextWide(wide);
    EXPECT_EQ(std::u16string(wide), u"Grüße");
    char16_t* end = word.printOnWide(wide, 4);
    EXPECT_EQ(std::u16string(wide), u"Grü");
    EXPECT_EQ(end, wide + 4);
}

} // namespace
