#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NwObjDocumentationTest : public ObjectModelTest {
protected:
    std::vector<PrintedLines::Line> describe(NwObj* object) {
        PrintedLines lines;
        lines.print([&](DocumentationPrinter& printer) { object->printDocumentation(printer); });
        return lines.lines();
    }

    static std::string label(std::uint32_t number) {
        return DocumentationPrinter::labelText(number);
    }
};

TEST_F(NwObjDocumentationTest, AnObjectWithoutOriginPrintsItsPathAnEmptyLineAndItsControls) {
    auto* station = object(root, "Station");
    station->ensureControls().setControl(IntActList::closeControl, "CloseMethod");
    station->controls()->setControl(IntActList::constructorControl, "Made");
    const auto lines = describe(station);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].texts, (std::vector<std::string>{".Station"}));
    // The empty line leaves one line free before the controls, which come in their order.
    EXPECT_EQ(lines[1].y, lines[0].y + 2 * lines.front().pitch);
    EXPECT_EQ(lines[1].texts, (std::vector<std::string>{label(8444), "Made"}));
    EXPECT_EQ(lines[2].texts, (std::vector<std::string>{label(8442), "CloseMethod"}));
    EXPECT_EQ(lines[1].xs[1], lines[2].xs[1]) << "values start at the value column";
}

TEST_F(NwObjDocumentationTest, InheritedControlsAreMarkedAndOwnOnesAreNot) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::resetControl, "Restart");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    folder(root, "Cell")->adopt(derived, false);

    const auto inherited = describe(derived);
    ASSERT_EQ(inherited.size(), 4u);
    EXPECT_EQ(inherited[0].texts, (std::vector<std::string>{".Cell.Base"}));
    EXPECT_EQ(inherited[1].texts,
              (std::vector<std::string>{DocumentationPrinter::labelWithColon(9087), ".Base"}));
    EXPECT_EQ(inherited[2].texts, (std::vector<std::string>{label(8456), "OpenIt", " +"}));
    EXPECT_EQ(inherited[3].texts, (std::vector<std::string>{label(8462), "Restart", " +"}));

    derived->ensureControls().setControl(IntActList::openControl, "OwnOpen");
    derived->controls()->setControl(IntActList::resetControl, "OwnReset");
    const auto own = describe(derived);
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[2].texts, (std::vector<std::string>{label(8456), "OwnOpen"}));
    EXPECT_EQ(own[3].texts, (std::vector<std::string>{label(8462), "OwnReset"}));
}

// The method "print" of objects on the printer a chooser gives in place of the print dialog.
class NwObjPrintMemberTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        DocumentationPrinter::setSurfaceChooser([this]() -> std::unique_ptr<PrintSurface> {
            ++chosen;
            if (!confirmed) {
                return nullptr;
            }
            return std::make_unique<RecordingPrintSurface>(3000, 4000, 72, placed, pagesStarted);
        });
    }
    void TearDown() override {
        DocumentationPrinter::setSurfaceChooser(nullptr);
        ObjectModelTest::TearDown();
    }

    std::vector<RecordingPrintSurface::Placed> placed;
    int pagesStarted = 0;
    int chosen = 0;
    bool confirmed = true;
};

TEST_F(NwObjPrintMemberTest, PrintWithoutAPrinterNamePrintsTheDescriptionThroughThePrintDialog) {
    auto* station = object(root, "Station");
    station->ensureControls().setControl(IntActList::closeControl, "CloseMethod");
    for (const char* member : {"print", "drucken"}) {
        SCOPED_TRACE(member);
        placed.clear();
        NwObjRequest request(member);
        EXPECT_TRUE(request.call(*station));
        EXPECT_EQ(request.error(), 0u);
        ASSERT_GE(placed.size(), 3u);
        EXPECT_EQ(placed[0].text, u".Station");
        EXPECT_EQ(placed[1].text,
                  BaseDLL::toUnicodeString(DocumentationPrinter::labelText(8442).c_str()));
        EXPECT_EQ(placed[2].text, u"CloseMethod");
    }
    EXPECT_EQ(chosen, 2);
}

// A batch run has nobody to answer the print dialog: the method prints nothing and the run goes
// on (a printer made without the application would end the process).
TEST_F(NwObjPrintMemberTest, WithoutAScreenThePrintDialogIsNotShownAndNothingPrints) {
    auto* station = object(root, "Station");
    DocumentationPrinter::setSurfaceChooser(nullptr);
    NwObjRequest request("print");
    EXPECT_TRUE(request.call(*station));
    EXPECT_EQ(request.error(), 0u);
    EXPECT_FALSE(station->printDescription(nullptr));
    EXPECT_EQ(pagesStarted, 0);
}

TEST_F(NwObjPrintMemberTest, ACancelledPrintDialogPrintsNothing) {
    auto* station = object(root, "Station");
    confirmed = false;
    NwObjRequest request("print");
    EXPECT_TRUE(request.call(*station));
    EXPECT_EQ(request.error(), 0u);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(pagesStarted, 0);
    EXPECT_TRUE(placed.empty());
    EXPECT_FALSE(station->printDescription("No printer of this name"))
        << "a printer that does not exist starts no job";
    EXPECT_EQ(chosen, 1) << "a named printer asks no dialog";
}

} // namespace
