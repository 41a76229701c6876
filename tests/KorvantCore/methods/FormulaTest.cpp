#include "KorvantCore/methods/Formula.h"

#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ListRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using T = TransientObject;

class FormulaTest : public ListRunTest {
protected:
    // What an evaluation in the root folder gave: the value as text, or "error: " and the
    // text the failure leaves in a target.
    std::string evaluated(Formula& formula, TolvaneObject* caller = nullptr,
                          TolvaneObject* at = nullptr) {
        const T* value = Formula::evaluate(formula, root, caller, at);
        T target;
        if (!value) {
            Formula::setEvaluationError(target);
            return std::string("error: ") + (target.getErrorText() ? target.getErrorText() : "");
        }
        Formula::fetchResult(formula, target);
        std::string text;
        target.printOn(text);
        return text;
    }

    static std::string error(std::uint32_t message) {
        return std::string("error: ") + loadResourceStringUtf8(message);
    }

    // The text a list shows for its cell.
    static std::string shown(List& target, std::int32_t column, std::int32_t row) {
        List::CellText record;
        record.column = column;
        record.row = row;
        T value;
        target.getCellText(record, false, value);
        return record.text;
    }

    static void setFormula(List& target, std::int32_t column, std::int32_t row, const char* text) {
        List::CellText record;
        record.column = column;
        record.row = row;
        record.text = text;
        ASSERT_TRUE(target.setCellText(record, true, false));
    }
};

struct FormulaCase {
    const char* text;
    std::uint8_t resultKind;
    std::string expected; // the value as text, or the error
};

TEST_F(FormulaTest, AFormulaGivesTheValueOfItsExpressionOrTheReasonItHasNone) {
    methodWithSource("waits", "-> integer\nwait 1\nreturn 1\n");
    methodWithSource("twice", "param n: integer\n-> integer\nreturn 2 * n\n");
    const FormulaCase cases[] = {
        {"3+4", T::kindInteger, "7"},
        {"\"a\" + \"b\"", T::kindNone, "ab"},
        {"twice(T[2, 3])", T::kindInteger, "14"}, // names resolve where the formula is held
        {"2.5", T::kindReal, "2.5"},
        {"7 \\\\ 2", T::kindInteger, "1"}, // no default syntax: read in the old one
        {"", T::kindInteger, error(Formula::syntaxErrorMessage)},
        {"3 +", T::kindInteger, error(Formula::syntaxErrorMessage)},
        {"waits", T::kindInteger, error(8134)}, // a formula cannot wait for anything
    };
    for (const FormulaCase& c : cases) {
        Formula formula(c.text, c.resultKind);
        EXPECT_EQ(evaluated(formula), c.expected) << c.text;
        EXPECT_FALSE(formula.evaluating()) << c.text;
    }
}

TEST_F(FormulaTest, WaitStatementsDoNotCompileInAFormula) {
    for (const char* text : {"1\nwaituntil true", "1\nwait 2"}) {
        Formula formula(text, T::kindInteger);
        formula.compile();
        EXPECT_FALSE(formula.isCompiled()) << text;
        EXPECT_NE(std::string(lastCompileErrorText()).find(loadResourceStringUtf8(8134)),
                  std::string::npos)
            << lastCompileErrorText();
        EXPECT_EQ(evaluated(formula), error(Formula::syntaxErrorMessage)) << text;
    }
}

TEST_F(FormulaTest, ANewTextOrTypeTakesEffectAtTheNextEvaluation) {
    Formula formula("3+4", T::kindInteger);
    ASSERT_EQ(evaluated(formula), "7");
    formula.setText("10 / 4");
    formula.setResultKind(T::kindReal);
    EXPECT_EQ(evaluated(formula), "2.5");
    formula.setText("");
    EXPECT_FALSE(formula.hasText());
    EXPECT_EQ(evaluated(formula), error(Formula::syntaxErrorMessage));
    Formula* copy = Formula("6*7", T::kindInteger).clone();
    EXPECT_EQ(evaluated(*copy), "42");
    delete copy;
}

// The keyword text holds a formula's text as a quoted string; an empty one leaves it empty.
TEST_F(FormulaTest, TheTextIsReadFromTheKeywordText) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.0") + "\nformula \"6 * 7\"\nformula \"\"\nend\n");
    ObjFileReader& reader = file.read();
    Formula formula("1", T::kindInteger);
    ASSERT_STREQ(reader.peekKeyword(), "formula");
    reader.consumeKeyword();
    formula.readText(reader);
    EXPECT_STREQ(formula.text(), "6 * 7");
    EXPECT_EQ(evaluated(formula), "42");
    ASSERT_STREQ(reader.peekKeyword(), "formula");
    reader.consumeKeyword();
    formula.readText(reader);
    EXPECT_FALSE(formula.hasText());
    EXPECT_STREQ(reader.peekKeyword(), "end");
}

TEST_F(FormulaTest, QueryAndAtAreTheObjectsTheHolderGives) {
    auto* holder = new TestNode("Holder");
    root->adopt(holder, false);
    auto* trigger = new TestNode("Trigger");
    root->adopt(trigger, false);
    Formula query("?", T::kindNone);
    Formula at("@", T::kindNone);
    // A formula's object result is a path linking the object, whose text marks the link.
    EXPECT_EQ(evaluated(query, holder, trigger), "*.Holder");
    EXPECT_EQ(evaluated(at, holder, trigger), "*.Trigger");
}

TEST_F(FormulaTest, CellFormulasTakeTheirColumnsTypeAndKnowTheirCell) {
    setFormula(*table, 4, 5, "xSelf * 10 + ySelf");
    EXPECT_EQ(shown(*table, 4, 5), "45");
    setFormula(*table, 1, 1, "T[2, 3] + 1");
    EXPECT_EQ(shown(*table, 1, 1), "8");
    setFormula(*texts, 1, 1, "\"x\" + \"y\"");
    EXPECT_EQ(shown(*texts, 1, 1), "xy");
    EXPECT_EQ(ListFormula("1", ldtTime).resultKind(), T::kindTime);
    EXPECT_EQ(ListFormula("1", ldtAttribute).resultKind(), T::kindNone)
        << "a column of no known kind leaves the formula as it is";

    Formula plain("xSelf", T::kindInteger);
    EXPECT_EQ(evaluated(plain), error(8944));
}

TEST_F(FormulaTest, ACellFormulaReadingItsOwnCellSeesItsLastResult) {
    // Inside, the cell answers the formula's last result instead of recursing: void at first,
    // then the value the formula had the time before.
    setFormula(*table, 2, 1, "T[2, 1] + 1");
    EXPECT_EQ(shown(*table, 2, 1), "1");
    EXPECT_EQ(shown(*table, 2, 1), "2");
    EXPECT_EQ(shown(*table, 2, 1), "3");
}

} // namespace
