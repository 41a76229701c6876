/*
 * These tests check what an object prints about itself: its path, the current icon's picture and
 * name, its label and its user-defined attributes. Most of them call describe(), which runs
 * printDocumentation() through a line collector and compares texts and positions line by line. The
 * picture test prints to a recording surface instead, because it needs the size and place of the
 * painted bitmap.
 */
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class NwIconDocumentationTest : public ObjectModelTest {
protected:
    // The object is put directly under the root, which is why its printed path is the name with a
    // dot in front.
    TestNode* station(const char* name) {
        auto* made = new TestNode(name);
        root->adopt(made, false);
        return made;
    }

    // Each returned line holds its texts with their x positions, its y position and the line
    // pitch, so layout can be checked as well as wording.
    std::vector<PrintedLines::Line> describe(NwObj* object) {
        PrintedLines lines;
        lines.print([&](DocumentationPrinter& printer) { object->printDocumentation(printer); });
        return lines.lines();
    }

    // A null value leaves the attribute as created, which the list attribute uses. If the text is
    // refused, the ASSERT returns before the attribute is inserted, and the calling test goes on.
    static void addAttribute(NwIcon& holder, const char* name, std::uint32_t type,
                             const char* value) {
        auto record = holder.newAttribute(name, type);
        if (value) {
            ASSERT_TRUE(record->setFromText(value)) << name;
        }
        holder.insertAttribute(std::move(record), -1);
    }
};

TEST_F(NwIconDocumentationTest, TheIconNameFollowsTheObjectPartAndThenTheLabel) {
    TestNode* drill = station("Drill");
    drill->setLabel(u"Drill press", 1);
    const auto lines = describe(drill);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].texts, (std::vector<std::string>{".Drill"}));
    EXPECT_EQ(lines[1].texts,
              (std::vector<std::string>{drill->icons().currentIcon().name.getText()}));
    // An empty line stands between the icon name and the label.
    EXPECT_EQ(lines[2].y, lines[1].y + 2 * lines.front().pitch);
    EXPECT_EQ(lines[2].texts,
              (std::vector<std::string>{DocumentationPrinter::labelText(9047), "Drill press"}));
}

TEST_F(NwIconDocumentationTest, TheCurrentIconsPictureStandsBetweenThePathAndTheIconName) {
    TestNode* drill = station("Drill");
    const IconTable::Icon& icon = drill->icons().currentIcon();
    ASSERT_NE(icon.bitmap, nullptr);
    // The surface is moved into the printer, so it records into these vectors, which the test can
    // still read. They are declared before the printer and so outlive it.
    std::vector<RecordingPrintSurface::Placed> placed;
    std::vector<RecordingPrintSurface::Painted> painted;
    int pages = 0;
    auto surface = std::make_unique<RecordingPrintSurface>(3000, 4000, 144, placed, pages);
    surface->recordPaintingInto(painted);
    DocumentationPrinter printer;
    ASSERT_EQ(printer.beginPrintJob(std::move(surface)), 1);
    drill->printDocumentation(printer);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].pictureWidth, icon.bitmap->width());
    // A point is two pixels at this resolution.
    EXPECT_EQ(painted[0].width, 2 * icon.bitmap->width());
    const std::string name = icon.name.getText();
    // Printed texts are recorded as Unicode, so the icon's name is converted before it is searched
    // for.
    const auto named = std::find_if(placed.begin(), placed.end(), [&](const auto& item) {
        return item.text == BaseDLL::toUnicodeString(name.c_str());
    });
    ASSERT_NE(named, placed.end());
    EXPECT_GT(painted[0].y, placed.front().y) << "below the path";
    EXPECT_GE(named->y, painted[0].y + painted[0].height) << "the name below the picture";
    printer.endPrintJob();
}

// The label is set at the base only. The derived object prints it as its own, followed by a
// separate " +" as the mark of inheritance.
TEST_F(NwIconDocumentationTest, AnInheritedLabelIsMarked) {
    TestNode* base = station("Press");
    base->setLabel(u"Big press", 1);
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    folder(root, "Cell")->adopt(derived, false);
    const auto lines = describe(derived);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().texts,
              (std::vector<std::string>{DocumentationPrinter::labelText(9047), "Big press", " +"}));
}

TEST_F(NwIconDocumentationTest, UserDefinedAttributesPrintOneTypedLineEachInNameOrder) {
    TestNode* drill = station("Drill");
    // They are added in an order that differs from the expected one, so the output shows sorting
    // by name: Buffer, code, speed.
    addAttribute(*drill, "speed", FreeAttr::typeInteger, "12");
    addAttribute(*drill, "Buffer", FreeAttr::typeList, nullptr);
    addAttribute(*drill, "code", FreeAttr::typeString, "A7");
    const auto lines = describe(drill);
    ASSERT_EQ(lines.size(), 5u);
    const std::string heading = DocumentationPrinter::labelText(9162);
    // The first two lines are the path and the icon name. The heading stands only before the first
    // attribute, so that line has two texts and its second one gives the column for the others.
    // The list was given no value and prints without an equals sign.
    EXPECT_EQ(lines[2].texts, (std::vector<std::string>{heading, "Buffer (list) C"}));
    EXPECT_EQ(lines[3].texts, (std::vector<std::string>{"code=A7 (string) C ni"}));
    EXPECT_EQ(lines[4].texts, (std::vector<std::string>{"speed=12 (integer) C ni"}));
    EXPECT_EQ(lines[2].xs[1], lines[3].xs[0]) << "every attribute starts at the value column";
    EXPECT_EQ(lines[3].xs[0], lines[4].xs[0]);
}

TEST_F(NwIconDocumentationTest, AnObjectValueThatLeadsToNoObjectIsMarked) {
    TestNode* drill = station("Drill");
    station("Press");
    addAttribute(*drill, "next", FreeAttr::typeObject, ".Press");
    // A path that leads nowhere is accepted as a value and kept as text; only the printout marks
    // it with a question mark. The existing target .Press prints without the mark.
    addAttribute(*drill, "gone", FreeAttr::typeObject, ".Nowhere");
    const auto lines = describe(drill);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].texts, (std::vector<std::string>{DocumentationPrinter::labelText(9162),
                                                        "gone=.Nowhere (?)  (object) C ni"}));
    EXPECT_EQ(lines[3].texts, (std::vector<std::string>{"next=.Press (object) C ni"}));
}

} // namespace
