/*
 * Checks how list cells take, convert, refuse and show values. The helper store sends a text
 * through setCellText into a typed column and reads the cell back twice, as a value and as shown
 * text, so that tables of cases can compare both. Other tests call the mask, number and conversion
 * functions directly or watch formulas, searches, index keys and paths. The formula evaluator is a
 * static hook shared by all lists, so the fixture clears it after each of its tests. Tests outside
 * the fixture start the core themselves.
 */
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/lists/TestList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// These are the numbers that setColumnDataType takes; the tables further down write the same ones
// without names.
constexpr std::uint8_t integerType = 2;
constexpr std::uint8_t realType = 3;
constexpr std::uint8_t stringType = 4;
constexpr std::uint8_t booleanType = 1;

class ListCellsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { startCoreWithTestList(); }
    // The evaluator is set for the class and not for one list, so without this the test evaluator
    // would stay in force for the tests that follow.
    void TearDown() override { List::setFormulaEvaluator(nullptr); }

    // Sets the text into cell (1, 1) of a column of the type and format string and answers
    // what the cell holds as text, with the error kind (-1 for none).
    struct Stored {
        std::string text;
        int errorKind = -1;
        std::uint8_t kind = TransientObject::kindVoid;
        double number = 0;
    };

    // Each call uses a new list, so no earlier text, type or format can affect the result. The
    // column gets its type and format before the text, because the text is checked against both as
    // it is stored.
    Stored store(std::uint8_t type, const char* formatString, const char* text) {
        TestList list(nullptr, List::copyMode);
        list.format()->setColumnDataType(1, type);
        list.format()->setColumnFormatString(1, formatString);
        List::CellText record;
        record.column = 1;
        record.row = 1;
        record.text = text;
        list.setCellText(record, false, false);
        TransientObject cell;
        list.getCell(1, 1, cell);
        Stored stored;
        stored.kind = cell.getKind();
        if (cell.getKind() == TransientObject::kindErrorCell) {
            std::string whole = static_cast<const ErrorString*>(cell.getPointer())->text();
            // The index in the table is the error kind that the cases name: 0 for the data type, 1
            // for the format, 2 for the value. So "1234 : ERROR FORMAT!" gives 1.
            for (int kind = 0; kind < 3; ++kind) {
                static const char* const suffixes[] = {" : ERROR DATA TYPE!", " : ERROR FORMAT!",
                                                       " : ERROR VALUE!"};
                if (whole.ends_with(suffixes[kind]))
                    stored.errorKind = kind;
            }
        } else if (cell.getKind() == TransientObject::kindInteger) {
            stored.number = cell.getInteger();
        } else if (cell.getKind() == TransientObject::kindReal) {
            stored.number = cell.getNumber();
        }
        List::CellText shown;
        shown.column = 1;
        shown.row = 1;
        TransientObject value;
        list.getCellText(shown, false, value);
        // The text is held by pointer, so it goes into a string here while the list and the value
        // it was read with still exist.
        stored.text = shown.text;
        return stored;
    }
};

TEST_F(ListCellsTest, IntegerTextUnderAWidthOfThree) {
    struct Case {
        const char* text;
        int errorKind;
        double value;
    };
    // With the format "3", four digits are too many and give a format error, whereas a minus sign
    // or a real fraction gives a data type error. "12.00" passes as 12 because its decimals are
    // all zero.
    for (const Case& c : {Case{"123", -1, 123}, Case{"1234", 1, 0}, Case{"-5", 0, 0},
                          Case{"12.5", 0, 0}, Case{"12.00", -1, 12}, Case{"abc", 0, 0}}) {
        SCOPED_TRACE(c.text);
        Stored stored = store(integerType, "3", c.text);
        EXPECT_EQ(stored.errorKind, c.errorKind);
        if (c.errorKind < 0) {
            EXPECT_EQ(stored.number, c.value);
        }
    }
    EXPECT_EQ(store(integerType, "3", "1234").text, "1234 : ERROR FORMAT!");
    // No format string is set here, so the error comes from the range of the integer and not from
    // a width.
    EXPECT_EQ(store(integerType, nullptr, "99999999999").errorKind, 1) << "beyond 32 bits";
}

// Integer texts at the edges of 32 bits, and texts of more digits than any integer holds, as
// a user pastes them: the values that fit are taken, the others are format errors.
TEST_F(ListCellsTest, IntegerTextsAtAndBeyondThe32BitRange) {
    struct Case {
        const char* text;
        int errorKind;
        double value;
    };
    // Both limits of the range pass and their next neighbours fail. The longer texts must come out
    // as format errors too and not wrap round to some number that fits, even with ".0" behind
    // them.
    for (const Case& c :
         {Case{"2147483647", -1, 2147483647.0}, Case{"-2147483648", -1, -2147483648.0},
          Case{"2147483648", 1, 0}, Case{"-2147483649", 1, 0}, Case{"99999999999999999999", 1, 0},
          Case{"-99999999999999999999999999", 1, 0},
          Case{"123456789012345678901234567890.0", 1, 0}}) {
        SCOPED_TRACE(c.text);
        const Stored stored = store(integerType, nullptr, c.text);
        EXPECT_EQ(stored.errorKind, c.errorKind);
        if (c.errorKind < 0) {
            EXPECT_EQ(stored.number, c.value);
        }
    }
}

TEST_F(ListCellsTest, RealTextUnderWidthAndDecimals) {
    struct Case {
        const char* format;
        const char* text;
        int errorKind;
        double value;
    };
    // Under "-6.2" four digits before the decimals pass and five do not, and a comma serves as
    // well as a point. An exponent is accepted only in the case without a format. "6.2" has no
    // leading minus, so "-1" is a format error.
    for (const Case& c : {Case{"-6.2", "1234,5", -1, 1234.5}, Case{"-6.2", "12345.5", 1, 0},
                          Case{"-6.2", "1e3", 0, 0}, Case{nullptr, "1e3", -1, 1000},
                          Case{"6.2", "-1", 1, 0}, Case{"-6.2", "1.2.3", 0, 0}}) {
        SCOPED_TRACE(std::string(c.format ? c.format : "none") + " " + c.text);
        Stored stored = store(realType, c.format, c.text);
        EXPECT_EQ(stored.errorKind, c.errorKind);
        if (c.errorKind < 0) {
            EXPECT_DOUBLE_EQ(stored.number, c.value);
        }
    }
    // The shown text follows the format and not the input: two decimals, and a point where a comma
    // was typed.
    EXPECT_EQ(store(realType, "-6.2", "1234,5").text, "1234.50");
}

TEST_F(ListCellsTest, StringAlternativesMasksAndBooleans) {
    // A format with semicolons lists the allowed texts, and case does not matter in the
    // comparison.
    EXPECT_EQ(store(stringType, "yes;no;", "YES").errorKind, -1);
    EXPECT_EQ(store(stringType, "yes;no;", "maybe").text, "maybe : ERROR VALUE!");
    // An empty text is not one of the alternatives, but it leaves the cell void instead of making
    // it an error.
    EXPECT_EQ(store(stringType, "yes;no;", "").kind, TransientObject::kindVoid);
    EXPECT_EQ(store(stringType, "NNA", "12x").errorKind, -1);
    // The mask has three places. The fourth character has none, which is a format error and not a
    // value error.
    EXPECT_EQ(store(stringType, "NNA", "12xy").errorKind, 1);
    EXPECT_EQ(store(booleanType, nullptr, "T").kind, TransientObject::kindBoolean);
    // The shown word is the list's own spelling, whatever case was typed.
    EXPECT_EQ(store(booleanType, nullptr, "False").text, "false");
    EXPECT_EQ(store(booleanType, nullptr, "yes").errorKind, 0);
}

TEST_F(ListCellsTest, MaskCharactersClassifyTheWholeCodePoint) {
    // U+0141 has the low byte 0x41 ("A"), U+0131 the low byte 0x31 ("1"): neither may pass for
    // what its low byte would be. U+00C9 is an upper-case letter.
    EXPECT_FALSE(List::matchesMask("\xC5\x81"
                                   "1",
                                   "NN"))
        << "L with stroke is no digit";
    EXPECT_TRUE(List::matchesMask("\xC5\x81", "U"));
    EXPECT_FALSE(List::matchesMask("\xC4\xB1", "N")) << "dotless i is no digit";
    // The mask A takes any letter, while U asks for upper case, which dotless i is not.
    EXPECT_TRUE(List::matchesMask("\xC4\xB1", "A"));
    EXPECT_FALSE(List::matchesMask("\xC4\xB1", "U"));
    EXPECT_TRUE(List::matchesMask("\xC3\x89x9", "ULN"));
    EXPECT_FALSE(List::matchesMask("\xE2\x82\xAC", "L")) << "the euro sign is neither";
    // U+0641, low byte "A", is a letter without case; U+0661, low byte "a", is a digit.
    EXPECT_FALSE(List::matchesMask("\xD9\x81", "U"));
    EXPECT_TRUE(List::matchesMask("\xD9\xA1", "N"));
    // The question mark stands for a place that may stay empty, so two letters satisfy a mask of
    // three places. Without one the lengths must agree, as the next check shows.
    EXPECT_TRUE(List::matchesMask("ab", "AA?"));
    EXPECT_FALSE(List::matchesMask("abc", "AA"));
}

TEST_F(ListCellsTest, TimeFormatsShowHoursMinutesOrSeconds) {
    TestList list(nullptr, List::copyMode);
    TransientObject time;
    // 90061 seconds are 25 hours, 1 minute and 1 second. The hours do not start again at 24, and
    // without hours the minutes run on to 25 * 60 + 1 = 1501.
    time.setTime(90061);
    struct Case {
        int format;
        bool comma;
        const char* text;
    };
    for (const Case& c : {Case{1, false, "25:01:01.0000"}, Case{2, false, "1501:01.0000"},
                          Case{3, false, "90061.0000"}, Case{3, true, "90061,0000"}}) {
        list.setTimeFormat(c.format);
        list.setDecimalComma(c.comma);
        EXPECT_STREQ(list.cellDisplayText(time, nullptr), c.text);
    }
}

TEST_F(ListCellsTest, AWidthThatCannotBePrintedIsAFormatErrorNotAnOverflow) {
    TestList list(nullptr, List::copyMode);
    TransientObject value;
    value.setNumber(TransientObject::kindReal, 2.5);
    bool formatError = false;
    // The width of 8 does not pad the text with blanks; only the two decimals show.
    EXPECT_STREQ(list.cellDisplayText(value, "-8.2", &formatError), "2.50");
    EXPECT_FALSE(formatError);
    // The value still appears, in its plain form "2.5" without the two decimals asked for, and the
    // error text follows it.
    std::string text = list.cellDisplayText(value, "999999.2", &formatError);
    EXPECT_TRUE(formatError);
    EXPECT_EQ(text, "2.5 : ERROR FORMAT!");
    // Here the number of decimals is what cannot be printed, while the width of 5 is harmless.
    text = list.cellDisplayText(value, "5.999999999999", &formatError);
    EXPECT_TRUE(formatError);
    list.format()->setColumnDataType(1, realType);
    list.format()->setColumnFormatString(1, "9999.2");
    // The same limit met through a cell: the value goes in as a number, and the error appears when
    // getCellText formats it.
    list.setCell(1, 1, value, false);
    List::CellText record;
    record.column = 1;
    record.row = 1;
    TransientObject cell;
    list.getCellText(record, false, cell);
    EXPECT_EQ(record.flags & (List::errorFlag | List::notPlainFlag),
              List::errorFlag | List::notPlainFlag);
}

// A formula of the tests: "self" reads its own cell's text, any other text is a number.
bool evaluateTestFormula(ListFormula& formula, List& list, TransientObject& result) {
    if (std::strcmp(formula.text(), "self") == 0) {
        List::CellText record;
        record.column = 1;
        record.row = 1;
        TransientObject cell;
        // This asks for the very cell whose formula is being evaluated. The list must answer with
        // the last result here; evaluating again would never end.
        list.getCellText(record, false, cell);
        result.setString((std::string("seen ") + record.text).c_str());
        return true;
    }
    if (std::strcmp(formula.text(), "fail") == 0) {
        result.setError("no such name");
        return false;
    }
    // strtod gives 0 for a text that does not start with a number, so such a formula counts as 0.
    result.setNumber(TransientObject::kindReal, std::strtod(formula.text(), nullptr));
    return true;
}

TEST_F(ListCellsTest, AFormulaReadingItsOwnCellShowsItsLastResult) {
    List::setFormulaEvaluator(evaluateTestFormula);
    TestList list(nullptr, List::copyMode);
    List::CellText record;
    record.column = 1;
    record.row = 1;
    record.text = "self";
    // The second argument makes the text a formula; the calls of store pass false there and so
    // enter plain text.
    ASSERT_TRUE(list.setCellText(record, true, false));
    TransientObject value;
    List::CellText shown{1, 1};
    list.getCellText(shown, false, value);
    EXPECT_EQ(shown.flags & List::formulaFlag, List::formulaFlag);
    EXPECT_STREQ(shown.text, "seen ") << "inside, the last result was still void";
    // Each reading evaluates the formula again and puts "seen " before the previous result: first
    // "seen " from a void result, then "seen seen ".
    list.getCellText(shown, false, value);
    EXPECT_STREQ(shown.text, "seen seen ");
    // With true the formula itself is shown and not its result.
    list.getCellText(shown, true, value);
    EXPECT_STREQ(shown.text, "self");

    record.text = "fail";
    list.setCellText(record, true, false);
    list.getCellText(shown, false, value);
    // A failed formula shows its own text, then a colon, then the error that the evaluator left in
    // result.
    EXPECT_STREQ(shown.text, "fail : no such name");
    EXPECT_EQ(shown.flags & List::errorFlag, List::errorFlag);
}

TEST_F(ListCellsTest, FloorAndCeilFindTheNearestCellsFromAnUnsetCursor) {
    TestList list(nullptr, List::copyMode);
    int row = 1;
    for (int number : {1, 5, 3}) {
        TransientObject value;
        value.setInteger(number);
        list.setCell(1, row++, value, false);
    }
    // The one range covers column 1 from row 1 to row 3, where 1, 5 and 3 stand unsorted.
    std::vector<List::Range> all{{1, 1, 1, 3}};
    TransientObject four;
    four.setInteger(4);
    list.setCursor(-1, -1);
    // The floor of 4 is the greatest value not above it, the 3 in row 3. The ceiling below is the
    // least value not under it, the 5 in row 2.
    ASSERT_TRUE(list.findFloor(four, all));
    EXPECT_EQ(list.cursorRow(), 3);
    // A search that succeeds moves the cursor to its find, so it is unset again before the next
    // one.
    list.setCursor(-1, -1);
    ASSERT_TRUE(list.findCeil(four, all));
    EXPECT_EQ(list.cursorRow(), 2);
    TransientObject zero;
    zero.setInteger(0);
    list.setCursor(-1, -1);
    EXPECT_FALSE(list.findFloor(zero, all));
    list.setCursor(7, 7);
    EXPECT_FALSE(list.findCeil(four, all)) << "no range holds the cursor";
    std::int32_t column = 0;
    std::int32_t foundRow = 0;
    TransientObject five;
    five.setInteger(5);
    list.format()->setColumnDataType(1, integerType);
    // findValue reports the place in its two output arguments, which start at 0 so that a row left
    // unset would show.
    ASSERT_TRUE(list.findValue(five, column, foundRow));
    EXPECT_EQ(foundRow, 2);
}

TEST_F(ListCellsTest, ConversionTextsDropTrailingZerosAndKeepTheErrorInput) {
    TransientObject value;
    value.setNumber(TransientObject::kindReal, 2.5);
    EXPECT_STREQ(List::cellConversionText(value), "2.5");
    value.setNumber(TransientObject::kindReal, 3);
    EXPECT_STREQ(List::cellConversionText(value), "3");
    value.setOwnedObject(TransientObject::kindErrorCell,
                         new ErrorString("a:b", ErrorString::format), true);
    // The conversion text gives back the whole input of the error, whereas the display text
    // further down ends before the first colon.
    EXPECT_STREQ(List::cellConversionText(value), "a:b");
    TestList list(nullptr, List::copyMode);
    EXPECT_STREQ(list.cellDisplayText(value, nullptr), "a");
}

TEST_F(ListCellsTest, NumberTextsAreCheckedCharacterByCharacter) {
    struct Case {
        const char* text;
        int integerDigits;
        int decimals;
        bool sign;
        bool exponent;
        int result;
    };
    // A limit of 0 means no limit, as "1e-3" passes with 0 digits and 0 decimals. In these cases
    // -1 stands for a number that breaks the digit limit or the ban on signs, and -2 for a text
    // not accepted as a number, the empty one included. A leading blank and a decimal comma are
    // accepted.
    for (const Case& c : {Case{" 12,5", 2, 1, false, false, 0}, Case{"-1", 0, 0, false, true, -1},
                          Case{"1-", 0, 0, true, true, 0}, Case{"12-", 0, 0, true, true, -2},
                          Case{"1e-3", 0, 0, true, true, 0}, Case{"1e3", 3, 0, true, false, -2},
                          Case{"123.45", 2, 2, true, false, -1}, Case{"", 0, 0, true, true, -2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(List::checkNumberText(c.text, c.integerDigits, c.decimals, c.sign, c.exponent),
                  c.result);
    }
}

} // namespace

namespace {

// The target is a CellFormat made by hand, so the conversion is tested without any column being
// set up.
TEST(ListConversion, ValuesTakeTheTargetColumnsType) {
    startCoreWithTestList();
    TestList list(nullptr, List::copyMode);
    CellFormat integer;
    integer.dataType = 2;
    CellFormat real;
    real.dataType = 3;
    CellFormat date;
    date.dataType = 11;
    struct Case {
        const char* name;
        void (*make)(TransientObject&);
        const CellFormat* target;
        std::uint8_t kind;
        double number;
    };
    // Reals lose their fraction towards zero, so -2.7 becomes -2 and not -3. A text must be a
    // number to its end: "12abc" is an error and not 12. A real beyond the integer range, 1e10, is
    // an error as well. For a date the time of day goes: 5 * 86400 + 100 = 432100 seconds become
    // 432000.
    const Case cases[] = {
        {"2.7", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 2.7); }, &integer,
         TransientObject::kindInteger, 2},
        {"-2.7", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, -2.7); }, &integer,
         TransientObject::kindInteger, -2},
        {"5", [](TransientObject& v) { v.setInteger(5); }, &real, TransientObject::kindReal, 5},
        {"\"7\"", [](TransientObject& v) { v.setString("7"); }, &integer,
         TransientObject::kindInteger, 7},
        {"\"12abc\"", [](TransientObject& v) { v.setString("12abc"); }, &integer,
         TransientObject::kindErrorCell, 0},
        {"1e10", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 1e10); }, &integer,
         TransientObject::kindErrorCell, 0},
        {"day 5", [](TransientObject& v) { v.setInteger(5 * 86400 + 100); }, &date,
         TransientObject::kindDate, 5 * 86400},
        {"void", [](TransientObject& v) { v.setVoid(); }, &integer, TransientObject::kindVoid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransientObject value;
        c.make(value);
        TransientObject out;
        list.convertToColumnType(value, nullptr, *c.target, out);
        // The kind is asserted before the number is read, since the getter to use depends on it;
        // error and void cases have no number to compare.
        ASSERT_EQ(out.getKind(), c.kind);
        if (c.kind == TransientObject::kindInteger) {
            EXPECT_EQ(out.getInteger(), c.number);
        } else if (c.kind == TransientObject::kindReal || c.kind == TransientObject::kindDate) {
            EXPECT_EQ(out.getNumber(), c.number);
        }
    }
}

} // namespace

namespace {

TEST(ListCellText, ADuplicateIndexKeyAndACellBeyondTheFixedSizeStoreNothing) {
    startCoreWithTestList();
    CommandLineOptions::setNoMessageBox(true);
    TestList table(nullptr, List::copyMode);
    List::CellText record;
    record.column = 1;
    // Row 0 holds the columns' names, which serve as keys and must differ from one another.
    record.row = 0;
    record.text = "Price";
    ASSERT_TRUE(table.setCellText(record, false, false));
    record.column = 2;
    // Keys are compared without regard to case, so "PRICE" collides with "Price".
    record.text = "PRICE";
    EXPECT_FALSE(table.setCellText(record, false, false)) << "the key exists in column 1";
    EXPECT_EQ(table.cellCount(), 1u);
    // The same text goes back to column 1. The search for duplicates must leave out the column
    // being named, or a name could never be set again in another spelling.
    record.column = 1;
    EXPECT_TRUE(table.setCellText(record, false, false)) << "a column may keep its own name";

    // A list of kind 7 has a single column, so column 2 is refused where the table above would
    // have grown.
    TestList oneColumn(nullptr, List::copyMode, 7);
    record.column = 2;
    record.row = 1;
    record.text = "x";
    EXPECT_FALSE(oneColumn.setCellText(record, false, false));
    record.column = 1;
    EXPECT_TRUE(oneColumn.setCellText(record, false, false));
    record.text = "";
    EXPECT_TRUE(oneColumn.setCellText(record, false, true)) << "an empty text clears";
    // Clearing removes the cell itself and does not keep one with an empty text.
    EXPECT_EQ(oneColumn.cellCount(), 0u);
}

} // namespace

namespace {

void makeBoolean(TransientObject& value) {
    value.setBoolean(true);
}
void makeInteger(TransientObject& value) {
    value.setInteger(5);
}
void makeReal(TransientObject& value) {
    value.setNumber(TransientObject::kindReal, 2.5);
}
void makeDate(TransientObject& value) {
    // 400 days in seconds, a whole number of days and so without a time of day.
    value.setDate(86400.0 * 400);
}
void makeDateTime(TransientObject& value) {
    // The extra minute gives the value a time of day, which a pure date does not have.
    value.setDateTime(86400.0 * 400 + 60);
}
void makeYes(TransientObject& value) {
    value.setString("YES");
}
void makeMaybe(TransientObject& value) {
    // This is the text outside the alternatives "yes;no;"; with other format strings it is just
    // any string.
    value.setString("maybe");
}

TEST(ListCellCheck, MethodValuesMustSuitTheCellsDataType) {
    startCoreWithTestList();
    struct Case {
        std::uint8_t type;
        const char* formatString;
        void (*make)(TransientObject&);
        const char* refusal; // null when the value passes
    };
    // Numbers and dates pass between several column types: an integer column takes a real, a real
    // column a date, and a date column a date with time, though not a bare integer. A string is
    // checked against the format only where that lists alternatives; with "12" the text "maybe"
    // passes. An object column takes a string but no real.
    const Case cases[] = {
        {1, nullptr, makeBoolean, nullptr},
        {1, nullptr, makeInteger, "Wrong data type for Orders: integer passed, boolean expected."},
        {2, nullptr, makeReal, nullptr},
        {3, nullptr, makeDate, nullptr},
        {10, nullptr, makeYes, "Wrong data type for Orders: string passed, time expected."},
        {15, nullptr, makeBoolean, "Wrong data type for Orders: boolean passed, length expected."},
        {4, nullptr, makeInteger, "Wrong data type for Orders: integer passed, string expected."},
        {4, "yes;no;", makeYes, nullptr},
        {4, "yes;no;", makeMaybe, "Value is out of allowed range."},
        {4, "12", makeMaybe, nullptr},
        {5, nullptr, makeMaybe, nullptr},
        {5, nullptr, makeReal, "Wrong data type for Orders: real passed, object expected."},
        {11, nullptr, makeDateTime, nullptr},
        {23, nullptr, makeDate, nullptr},
        {11, nullptr, makeInteger, "Wrong data type for Orders: integer passed, date expected."},
        {7, nullptr, makeInteger, "Wrong data type for Orders: integer passed, list expected."},
        {8, nullptr, makeYes, "Wrong data type for Orders: string passed, stack expected."},
        {22, nullptr, makeInteger, nullptr},
        // Columns of attributes and of paths hold numbers.
        {12, nullptr, makeReal, nullptr},
        {26, nullptr, makeInteger, nullptr},
        {12, nullptr, makeYes, "Wrong data type for Orders: string passed, real expected."},
        {26, nullptr, makeYes, "Wrong data type for Orders: string passed, real expected."},
    };
    for (const Case& c : cases) {
        TestList list(nullptr, List::copyMode);
        // The refusals name the list, so it needs a name that the expected texts can repeat.
        list.setName("Orders");
        list.format()->setColumnDataType(1, c.type);
        list.format()->setColumnFormatString(1, c.formatString);
        TransientObject value;
        c.make(value);
        TransientObject error;
        bool passed = list.checkValueForCell(error, value, 1, 1);
        EXPECT_EQ(passed, c.refusal == nullptr) << int(c.type) << " " << value.typeName();
        // A refusal must bring its text, and a value that passes must leave the error void, so a
        // caller may also look at the error alone.
        if (c.refusal)
            EXPECT_STREQ(error.getErrorText(), c.refusal);
        else
            EXPECT_EQ(error.getKind(), TransientObject::kindVoid);
    }
}

TEST(ListCellCheck, ListCellsTakeListsOfExactlyTheirType) {
    startCoreWithTestList();
    TestList table(nullptr, List::copyMode);
    table.setName("Plan");
    // Type 0 for the list leaves the columns without a type of their own untyped, which the last
    // check of this test relies on.
    table.setDataType(0);
    table.format()->setColumnDataType(1, 7);
    TestList inner(nullptr, List::copyMode, 7);
    // Also a list, but of kind 6, where the column asks for 7. Being a list is not enough to pass.
    TestList other(nullptr, List::copyMode, 6);
    TransientObject value;
    TransientObject error;
    value.setList(&inner);
    EXPECT_TRUE(table.checkValueForCell(error, value, 1, 1));
    value.setList(&other);
    EXPECT_FALSE(table.checkValueForCell(error, value, 1, 1));
    EXPECT_EQ(error.getErrorNumber(), 8541u);
    // Column 2 was given no type. This is asserted first, so that the refusal below can be put
    // down to the missing type, which the message calls unknown.
    ASSERT_EQ(table.cellFormatType(2, 1), 0);
    TransientObject number;
    number.setInteger(1);
    EXPECT_FALSE(table.checkValueForCell(error, number, 2, 1));
    EXPECT_STREQ(error.getErrorText(),
                 "Wrong data type for Plan: integer passed, unknown expected.");
}

} // namespace

namespace {

// A frame whose attribute "Place" holds a production element, which is no model object.
class FrameWithPlace : public TestListOwner {
public:
    // The name is interned once here, so that the methods below can recognise it by comparing
    // pointers and not characters.
    FrameWithPlace() : TestListOwner("Frame"), place_(ZYQ_TableStringEntry::intern("Place")) {}

    bool accessMember(MemberAccess& request) override {
        if (request.name != place_)
            return TestListOwner::accessMember(request);
        // The result refers to the frame's own element, so the frame has to outlive any value
        // obtained this way. Other names go on to the base class.
        request.result->setObjectOrAccess(&element);
        return true;
    }
    int memberKind(const ZYQ_TableStringEntry* name) override {
        return name == place_ ? 1 : TestListOwner::memberKind(name);
    }

    ProdElement element;

private:
    const ZYQ_TableStringEntry* place_;
};

TEST(ListCellPaths, AnUnresolvedPathToAProductionElementIsMarked) {
    startCoreWithTestList();
    // The frame is declared before the owner and the list, so it is destroyed after them and the
    // owner's location stays valid for as long as the owner lives.
    FrameWithPlace frame;
    TestListOwner owner("Owner");
    // The path from the cell to "Place" runs over the list's owner to its location; the owner
    // itself has no such attribute.
    owner.setLocation(&frame);
    TestList list(nullptr, List::copyMode);
    list.setOwner(&owner);
    list.format()->setColumnDataType(1, 5);
    const struct {
        const char* path;
        std::int32_t flags;
    } cases[] = {
        {"Place", List::notPlainFlag | List::productionElementFlag},
        {"Missing", List::notPlainFlag},
    };
    for (const auto& c : cases) {
        TransientObject path;
        path.setPathFromText(c.path);
        // Both paths go into the same cell one after the other, and the cell keeps the path
        // itself, as the shown text confirms.
        ASSERT_TRUE(list.setCell(1, 1, path, false));
        List::CellText record;
        record.column = 1;
        record.row = 1;
        TransientObject value;
        list.getCellText(record, false, value);
        EXPECT_STREQ(record.text, c.path);
        // The flags are compared as a whole, so a path that leads nowhere must not carry the
        // production element mark, and neither may carry an error flag.
        EXPECT_EQ(record.flags, c.flags) << c.path;
    }
}

} // namespace
