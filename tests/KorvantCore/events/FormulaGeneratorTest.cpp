/*
 * Checks a time generator whose parameter is a formula text, from parsing to drawing. Parsing
 * compiles the text and reports a message number, and each draw then evaluates it against the
 * drawing object, leaving any error in the DrawContext. The last test takes the same route through
 * DistributedTime, as language code would, and compares generators by their text.
 */
#include "KorvantCore/events/FormulaGenerator.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/lists/ListDataType.h"
#include "tests/KorvantCore/events/EmpiricalTables.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace msg = DistributionMessages;

namespace {

class FormulaGeneratorTest : public EmpiricalTables {};

// The cursor must come back null even when the text is refused, since a formula takes all the
// remaining text and leaves nothing for a following parameter.
int parse(FormulaGenerator& generator, const char* text) {
    const char* cursor = text;
    const int message = generator.parseParameters(cursor, nullptr, nullptr);
    EXPECT_EQ(cursor, nullptr) << text;
    return message;
}

} // namespace

// The formula reads the model where the drawing object sits: here a cell of the frame's table.
TEST_F(FormulaGeneratorTest, EachDrawEvaluatesTheFormulaInTheDrawingObjectsFrame) {
    setTypes({ldtReal});
    fillColumn(1, {2.5});
    FormulaGenerator generator;
    ASSERT_EQ(parse(generator, "T[1, 1] * 2"), msg::none);
    RandomStream stream;
    DrawContext context(drawing);
    // 2.5 * 2 gives 5. After the cell changes to 4, the same generator gives 8 without a new
    // parse, so no cell value may be kept between draws.
    EXPECT_EQ(generator.draw(stream, context, nullptr), 5);
    setCell(1, 1, 4);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 8);
    EXPECT_EQ(context.message, 0);
    EXPECT_EQ(generator.valueRange(), TimeGenerator::unknownBeforeDrawing);
}

TEST_F(FormulaGeneratorTest, ParsingKeepsTheWholeTextAndRefusesOneThatDoesNotCompile) {
    FormulaGenerator generator;
    EXPECT_EQ(parse(generator, "round(2.345, 2)"), msg::none);
    std::string text;
    generator.printParameters(text);
    EXPECT_EQ(text, "round(2.345, 2)") << "commas belong to the formula";
    EXPECT_EQ(parse(generator, ""), msg::formulaFailed);
    EXPECT_EQ(parse(generator, "1 +* ("), msg::formulaFailed);
    // The cursor is passed by reference, so the null needs a variable of its own.
    const char* none = nullptr;
    EXPECT_EQ(generator.parseParameters(none, nullptr, nullptr), msg::formulaFailed);
}

TEST_F(FormulaGeneratorTest, AFailingFormulaGivesZeroWithItsMessage) {
    FormulaGenerator generator;
    // An unknown name still compiles; it is looked up only at the draw, which then returns 0 and
    // names it in the context's text.
    ASSERT_EQ(parse(generator, "Missing[1, 1] + 1"), msg::none);
    RandomStream stream;
    DrawContext context(drawing);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 0);
    EXPECT_EQ(context.message, msg::formulaFailed);
    EXPECT_NE(context.text.find("Missing"), std::string::npos) << context.text;
}

TEST_F(FormulaGeneratorTest, TheFormulaIsReachedThroughItsMembersAndTheFile) {
    DistributedTime time;
    struct OnTime {
        DistributedTime& time;
        OLObject* context;
        // Only assignments go to the setter; calls and plain reads share the getter path.
        void accessMember(MemberAccess& access) {
            if (access.mode == MemberAccess::assignment)
                time.setFromLanguage(access, context);
            else
                time.getFromLanguage(access, context);
        }
    } target{time, drawing};
    Request("setParam").text("Formula").text("max(1, 2)").call(target);
    ASSERT_EQ(time.getGenerator()->kindNumber(), 13);
    EXPECT_STREQ(Request("Formula").call(target).getString(), "max(1, 2)");
    Request("Formel").text("4 * 4").assign(target);
    std::string text;
    time.getGenerator()->printParameters(text);
    EXPECT_EQ(text, "4 * 4");

    FormulaGenerator same;
    parse(same, "4 * 4");
    EXPECT_TRUE(same.sameParameters(*time.getGenerator()));
    EXPECT_TRUE(FormulaGenerator().sameParameters(FormulaGenerator())) << "two without text";
    EXPECT_FALSE(FormulaGenerator().sameParameters(same));
    // The caller owns the clone, so the unique_ptr deletes it.
    std::unique_ptr<TimeGenerator> copy(same.clone());
    EXPECT_TRUE(copy->sameParameters(same));
}
