/*
 * Checks what a frame and its objects write when their documentation is printed. The first fixture
 * calls printDocumentation directly and compares the recorded lines, each flattened to one string;
 * the second sends print commands to the frame and reads what a recording surface collected in
 * place of a printer. Both lean on process-wide state, the recursive option and the surface
 * chooser, which the fixtures set before printing and put back afterwards. Many expected labels
 * and times are taken from DocumentationPrinter itself, so those checks do not depend on the
 * wording.
 */
#include "KorvantCore/api/PrintOptions.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "platform/ui/PrintingInfoBox.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <QApplication>
#include <QPushButton>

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
        // The option outlives the print, so it goes back to false here; otherwise a later test
        // would print nested frames in full without asking for it.
        PrintOptions::setRecursive(false);
        std::vector<std::string> joined;
        for (const auto& line : lines.lines()) {
            std::string text;
            for (const auto& piece : line.texts) {
                // A bar goes between two texts and not before the first: "a" and "b" become "a|b".
                // What counts is whether anything was gathered yet, so an empty first text leaves
                // no bar behind.
                text += (text.empty() ? "" : "|") + piece;
            }
            joined.push_back(text);
        }
        return joined;
    }

    // Gives the first match, counted from 0, or -1. As -1 is less than any real position, an order
    // check alone does not show that the earlier line exists; it needs a check against 0 beside
    // it.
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
    // Belt was created before Arm, yet Arm must come first: the two lines follow the label
    // directly, in the order of their names.
    EXPECT_EQ(indexOf(lines, "    Arm"), label + 1);
    EXPECT_EQ(indexOf(lines, "    Belt"), label + 2);
    EXPECT_EQ(indexOf(lines, ".Plant.Cell.Arm"), -1);
    // Nested frames come after the other objects, whatever their names.
    EXPECT_LT(indexOf(lines, ".Plant.Zone"), indexOf(lines, ".Plant.Cell"));
    EXPECT_GE(indexOf(lines, ".Plant.Zone"), 0);
    // Two lines of 71 underscores match the two children of the plant, Zone and Cell; Arm and Belt
    // add none.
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
    // Belt was created first here too, so this checks the order by name. A missing Belt gives -1
    // and fails the check as well.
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

    // With a finite end the same line has to show a time. The last check makes sure that the text
    // for 7200 differs from the infinity sign, so the two outcomes cannot be confused.
    events->setEnd(7200);
    EXPECT_GE(indexOf(describe(events), DocumentationPrinter::labelText(9123) + "|" +
                                            DocumentationPrinter::timeText(7200)),
              0);
    EXPECT_NE(DocumentationPrinter::timeText(7200), "\u221E");
}

TEST_F(NetworkDocumentationTest, ACancelledJobSkipsTheChildrenLeft) {
    Network* plant = frame(root, "Plant");
    node(plant, "Zone");
    node(plant, "Arm");
    PrintingInfoBox box;
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == PrintingInfoBox::objectName && widget->isVisible()) {
            shown = widget;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(indexOf(describe(plant), ".Plant.Arm"), 0) << "not cancelled: all children";
    // The click comes before the next print begins, and still that print leaves out the children:
    // the cancel is remembered and not tied to a print under way.
    shown->findChild<QPushButton*>()->click();
    const auto lines = describe(plant);
    EXPECT_EQ(indexOf(lines, ".Plant.Arm"), -1);
    EXPECT_EQ(indexOf(lines, ".Plant.Zone"), -1);
    EXPECT_EQ(lines.front(), ".Plant") << "the frame's own part is printed";
}

// The frame's print commands on the printer a chooser gives in place of the print dialog.
class FramePrintCommandTest : public FrameTest {
protected:
    // The chooser captures this fixture and stays registered for the process, so TearDown has to
    // remove it before the fixture goes. The surface records into the fixture's own members, which
    // a test reads once the command has finished.
    void SetUp() override {
        FrameTest::SetUp();
        DocumentationPrinter::setSurfaceChooser([this]() -> std::unique_ptr<PrintSurface> {
            ++chosen;
            if (!confirmed) {
                return nullptr;
            }
            auto surface =
                std::make_unique<RecordingPrintSurface>(3000, 4000, 72, placed, pagesStarted);
            surface->recordPaintingInto(painted);
            return surface;
        });
    }
    void TearDown() override {
        DocumentationPrinter::setSurfaceChooser(nullptr);
        FrameTest::TearDown();
    }
    // The texts placed, in the order drawn.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const auto& item : placed) {
            found.push_back(BaseDLL::toUtf8String(item.text));
        }
        return found;
    }

    bool confirmed = true;
    int chosen = 0;
    int pagesStarted = 0;
    std::vector<RecordingPrintSurface::Placed> placed;
    std::vector<RecordingPrintSurface::Painted> painted;
};

TEST_F(FramePrintCommandTest, TheSelectedObjectsPrintInTheFramesOrderEachFollowedByALine) {
    Network* plant = frame(root, "Plant");
    node(plant, "Zone")->setFlag(NwObj::flagSelected, true);
    node(plant, "Belt");
    node(plant, "Arm")->setFlag(NwObj::flagSelected, true);

    ASSERT_TRUE(plant->onNetworkCommand(34166, false, false, false));
    EXPECT_EQ(chosen, 1);
    const std::vector<std::string> printed = texts();
    const std::string separator(71, '_');
    // Yields the number of texts for one that is absent, and not -1 as indexOf does; equality with
    // printed.size() is therefore the test for absence.
    const auto at = [&](const std::string& text) {
        return std::find(printed.begin(), printed.end(), text) - printed.begin();
    };
    ASSERT_LT(at(".Plant.Zone"), static_cast<std::ptrdiff_t>(printed.size()));
    EXPECT_LT(at(".Plant.Zone"), at(separator));
    EXPECT_LT(at(separator), at(".Plant.Arm"));
    EXPECT_EQ(at(".Plant.Belt"), static_cast<std::ptrdiff_t>(printed.size()))
        << "an object not selected is not printed";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), separator), 2);
    EXPECT_FALSE(DocumentationPrinter::processContext().jobRunning());
}

TEST_F(FramePrintCommandTest, ADialogNotConfirmedPrintsNothing) {
    Network* plant = frame(root, "Plant");
    node(plant, "Zone")->setFlag(NwObj::flagSelected, true);
    confirmed = false;
    // A command whose dialog was cancelled still counts as handled and returns true. Both commands
    // ask for a surface, hence two calls of the chooser, but no page starts and no job stays open.
    ASSERT_TRUE(plant->onNetworkCommand(34166, false, false, false));
    ASSERT_TRUE(plant->onNetworkCommand(34208, false, false, false));
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(pagesStarted, 0);
    EXPECT_FALSE(DocumentationPrinter::processContext().jobRunning());
}

TEST_F(FramePrintCommandTest, PrintingTheFramePrintsItsPathAndItsPicture) {
    Network* plant = frame(root, "Plant");
    node(plant, "Zone");
    ASSERT_TRUE(plant->onNetworkCommand(34208, false, false, false));
    const std::vector<std::string> printed = texts();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), ".Plant");
    ASSERT_FALSE(painted.empty());
    EXPECT_GT(painted.front().pictureWidth, 0) << "the frame's picture comes first";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), ".Plant.Zone"), 0)
        << "the picture, not the descriptions";
    EXPECT_FALSE(DocumentationPrinter::processContext().jobRunning());
}

} // namespace
