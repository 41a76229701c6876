#include "KorvantCore/api/PrintOptions.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class NetworkDocumentationTest : public FrameTest {
protected:
    // The lines of the description, each as its texts joined.
    std::vector<std::string> describe(NwObj* object, bool recursive = false) {
        PrintedLines lines;
        // Methods set it for the prints that follow.
        PrintOptions::setRecursive(recursive);
        lines.print([&](DocumentationPrinter& printer) { object->printDocumentation(printer); });
        PrintOptions::setRecursive(false);
        std::vector<std::string> joined;
        for (const auto& line : lines.lines()) {
            std::string text;
            for (const auto& piece : line.texts) {
                text += (text.empty() ? "" : "|") + piece;
            }
            joined.push_back(text);
        }
        return joined;
    }

    static std::ptrdiff_t indexOf(const std::vector<std::string>& lines, const std::string& text) {
        const auto found = std::find(lines.begin(), lines.end(), text);
        return found == lines.end() ? -1 : found - lines.begin();
    }
};

TEST_F(NetworkDocumentationTest, AFrameInsideTheFrameListsItsObjectsByName) {
    Network* plant = frame(root, "Plant");
    node(plant, "Zone");
    Network* cell = frame(plant, "Cell");
    node(cell, "Belt");
    node(cell, "Arm");

    const auto lines = describe(plant);
    const std::string objects = DocumentationPrinter::labelText(9075);
    const std::ptrdiff_t label = indexOf(lines, objects);
    ASSERT_GE(label, 0);
    EXPECT_EQ(indexOf(lines, "    Arm"), label + 1);
    EXPECT_EQ(indexOf(lines, "    Belt"), label + 2);
    EXPECT_EQ(indexOf(lines, ".Plant.Cell.Arm"), -1);
    // Nested frames come after the other objects, whatever their names.
    EXPECT_LT(indexOf(lines, ".Plant.Zone"), indexOf(lines, ".Plant.Cell"));
    EXPECT_GE(indexOf(lines, ".Plant.Zone"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(71, '_')), 2);
}

TEST_F(NetworkDocumentationTest, RecursivePrintingDescribesNestedFramesInFull) {
    Network* plant = frame(root, "Plant");
    Network* cell = frame(plant, "Cell");
    node(cell, "Belt");
    node(cell, "Arm");

    const auto lines = describe(plant, true);
    EXPECT_EQ(indexOf(lines, DocumentationPrinter::labelText(9075)), -1);
    const std::ptrdiff_t arm = indexOf(lines, ".Plant.Cell.Arm");
    ASSERT_GE(arm, 0);
    EXPECT_LT(arm, indexOf(lines, ".Plant.Cell.Belt"));
}

TEST_F(NetworkDocumentationTest, AnEventControllerWithoutEndPrintsTheEndAsInfinity) {
    Network* plant = frame(root, "Plant");
    EventCtl* events = controller(plant);
    ASSERT_NE(events, nullptr);
    ASSERT_GE(events->end(), EventCtl::noEnd);
    const auto lines = describe(events);
    const std::string end = DocumentationPrinter::labelText(9123) + "|\u221E";
    EXPECT_GE(indexOf(lines, end), 0) << ::testing::PrintToString(lines);
    EXPECT_GE(indexOf(lines, DocumentationPrinter::labelWithColon(9157) + "|" +
                                 DocumentationPrinter::timeText(0)),
              0);
    EXPECT_GE(indexOf(lines, "Start of Statistic|" + DocumentationPrinter::timeText(0)), 0);

    events->setEnd(7200);
    EXPECT_GE(indexOf(describe(events), DocumentationPrinter::labelText(9123) + "|" +
                                            DocumentationPrinter::timeText(7200)),
              0);
    EXPECT_NE(DocumentationPrinter::timeText(7200), "\u221E");
}

} // namespace
