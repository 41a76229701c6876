// The printed descriptions of the generator and the variable: their lines after the object's
// part, with " +" behind what a derived object takes from its origin.
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/startup/PrintedLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace infoflow_documentation_test {

using Texts = std::vector<std::string>;

// Builds small models, has the object described and compares the cells of each line: a label, its
// text and, for an inherited value, a mark as third cell. Expected labels and times are asked of
// the printer's own functions, so the tests fix which lines appear and in what order rather than
// the wording behind the numbers.
class InfoflowDocumentationTest : public ModelTest {
protected:
    // The first line with the label and all that follow it.
    static std::vector<Texts> linesFrom(NwObj& object, const std::string& firstLabel) {
        return PrintedLines::describedFrom(object, firstLabel);
    }
    static std::string label(std::uint32_t number) {
        return DocumentationPrinter::labelText(number);
    }
    static void setTime(Generator& object, const char* member, double seconds) {
        NwObjRequest request(member);
        ASSERT_TRUE(request.real(seconds).assign(object)) << member;
    }
};

TEST_F(InfoflowDocumentationTest, AGeneratorPrintsItsFourTimesAndItsControls) {
    // The method needs no source, since only its name is printed.
    add<Method>("Tick");
    auto* generator = add<Generator>("Gen");
    setTime(*generator, "Interval", 10);
    setTime(*generator, "Stop", 40);
    generator->setControl(true, "Tick");
    const auto time = [&](Generator::Time which) {
        return DescriptionLines::timeText(generator->time(which));
    };
    const std::vector<Texts> lines = linesFrom(*generator, label(9128));
    // Four times, a heading, then the two controls. One label serves both the interval time and
    // the interval control, so only the position tells them apart. The duration control is not
    // set, and its line ends after the label.
    EXPECT_EQ(lines, (std::vector<Texts>{{label(9128), time(Generator::start)},
                                         {label(9134), time(Generator::stop)},
                                         {label(9031), time(Generator::interval)},
                                         {"Duration:", time(Generator::duration)},
                                         {label(8982)},
                                         {label(9031), "Tick"},
                                         {"Duration:"}}));
    // The expected texts come from the same function that is being compared, so this makes sure
    // that 10 s and 0 s really give different texts.
    EXPECT_NE(time(Generator::interval), time(Generator::start)) << "each line has its own time";
}

TEST_F(InfoflowDocumentationTest, ADerivedGeneratorMarksEveryTimeItTakesFromItsOrigin) {
    auto* generator = add<Generator>("Gen");
    auto* derived = static_cast<Generator*>(NwObj::cloneAndRepair(generator, NwObj::modeDerive));
    place(derived, "Derived");
    const std::vector<Texts> inherited = linesFrom(*derived, label(9128));
    // The size is asserted because the lines are indexed below. The first four of the seven are
    // the times.
    ASSERT_EQ(inherited.size(), 7u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(inherited[i].size(), 3u) << i;
        EXPECT_EQ(inherited[i][2], DocumentationPrinter::inheritedMark) << i;
    }
    // One time of its own takes the mark from that line alone: index 2 is the interval, index 0
    // the start, which still comes from the origin.
    setTime(*derived, "Interval", 5);
    const std::vector<Texts> own = linesFrom(*derived, label(9128));
    ASSERT_EQ(own.size(), 7u);
    EXPECT_EQ(own[2].size(), 2u) << "an interval of its own has no mark";
    EXPECT_EQ(own[0].size(), 3u);

    // The change to the derived generator must not reach back, so the origin's lines keep just
    // label and text.
    const std::vector<Texts> origin = linesFrom(*generator, label(9128));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(origin[i].size(), 2u) << "the origin owns all its times";
    }
}

TEST_F(InfoflowDocumentationTest, AVariablePrintsItsValueAsATypedLine) {
    auto* variable = add<NwData>("Counter");
    NwObjRequest value("Value");
    // Assigning an integer also settles the type that the line names behind the value.
    ASSERT_TRUE(value.integer(42).assign(*variable));
    EXPECT_EQ(linesFrom(*variable, DocumentationPrinter::labelWithColon(9186)),
              (std::vector<Texts>{
                  {DocumentationPrinter::labelWithColon(9186), "Counter=42 (integer) C ni"}}));

    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Copy");
    const std::vector<Texts> inherited =
        linesFrom(*derived, DocumentationPrinter::labelWithColon(9186));
    // The value is the last line of a variable's description, so nothing may follow it.
    ASSERT_EQ(inherited.size(), 1u);
    ASSERT_EQ(inherited[0].size(), 3u);
    EXPECT_EQ(inherited[0][2], DocumentationPrinter::inheritedMark);
}

} // namespace infoflow_documentation_test
