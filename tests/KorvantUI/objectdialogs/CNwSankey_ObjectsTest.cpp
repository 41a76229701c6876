// The Sankey dialog's objects page: its grid of paths, a typed path handed to the diagram only
// when it names something, the colour that shows whether the diagram took it, and its inherit
// box handing its action to the core.
#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"

#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "tests/KorvantUI/objectdialogs/DialogPageFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Checks the Sankey dialog's objects page: the shape of its grid, the action sent for a typed
// path, the resulting cell colour and the inherit box. The fixture base opens the page and records
// the calls to the core. Tests compare invocations(), the actions actually sent, with invoked(), a
// list built from the expected codes. The last test draws the page to an image and checks where
// its parts lie.
class CNwSankey_ObjectsTest : public DialogPageFixture<CNwSankey_Dialog, CNwSankey_Objects> {
protected:
    void SetUp() override {
        // Stops SetUp when openPage fails, since an ASSERT inside it would return from openPage
        // alone.
        ASSERT_NO_FATAL_FAILURE(openPage(&CNwSankey_Dialog::GetNwSankeyObjectsPage));
        facade.clearCalls();
    }
    // Paths are typed into the path column.
    void typeInto(int row, const char* text) { DialogPageFixture::typeInto(row, 1, text); }
    // Builds one expected call for each code, in order and addressed to this dialog's link. No
    // codes give an empty list, which stands for "no action sent".
    std::vector<RecordingFacade::Call> invoked(std::vector<int> codes) const {
        std::vector<RecordingFacade::Call> calls;
        for (int code : codes)
            calls.push_back({"InvokeAttribute", dialog->getObjLink(), code});
        return calls;
    }
    // Drops calls of other operations, so these comparisons say nothing about path lookups.
    std::vector<RecordingFacade::Call> invocations() const {
        std::vector<RecordingFacade::Call> calls;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                calls.push_back(call);
        return calls;
    }
};

TEST_F(CNwSankey_ObjectsTest, TheGridHasAFixedNumberColumnAndOneRowForAnEntry) {
    EXPECT_EQ(dialog->GetPageCount(), 3);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Objects"));
    CGridCtrl& grid = page->grid;
    EXPECT_EQ(grid.GetColumnCount(), 2);
    // One header row and one row for the first entry.
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    // The two lowest bits hold the horizontal alignment, 2 for right and 1 for centred; the mask
    // keeps other format bits out. For instance 0x26 & 0x3 is 0x2.
    EXPECT_EQ(grid.GetItemFormat(1, 0) & 0x3, 0x2u) << "numbers right-aligned";
    EXPECT_EQ(grid.GetItemFormat(0, 1) & 0x3, 0x1u) << "the header centred";
    EXPECT_TRUE(grid.GetDragAndDrop());
    // The path column takes nearly all the width: with a number column of 30 it must be wider than
    // 300.
    EXPECT_GT(grid.GetColumnWidth(1), 10 * grid.GetColumnWidth(0));
}

TEST_F(CNwSankey_ObjectsTest, ATypedPathGoesToTheDiagramWhichSaysWhetherItTakesIt) {
    typeInto(1, "Pool");
    EXPECT_EQ(invocations(), invoked({CNwSankey_Objects::validateAction}));
    // No handler answers the action here, and silence counts as a refusal.
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), CNwSankey_Objects::refusedColour)
        << "the diagram did not say it took it";
    EXPECT_TRUE(page->checkedName.empty()) << "only while it is checked";

    facade.clearCalls();
    typeInto(1, "");
    EXPECT_EQ(invocations(), invoked({})) << "an empty row is nothing to ask about";
    // Clearing the row also removes the refused colour left by "Pool".
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), page->grid.GetSystemColours().window);
}

TEST_F(CNwSankey_ObjectsTest, TheInheritBoxHandsItsActionToTheCore) {
    ASSERT_TRUE(page->isInheritButtonVisible());
    QTest::mouseClick(&page->inherit, Qt::LeftButton);
    EXPECT_EQ(invocations(), invoked({CNwSankey_Objects::inheritAction}));
}

TEST_F(CNwSankey_ObjectsTest, ThePageDrawsItsGrid) {
    page->grid.SetItemText(0, 1, L"Objects");
    page->grid.SetItemText(1, 0, L"1");
    page->grid.SetItemText(1, 1, L".Models.Frame.Pool");
    // The page is made active and pending events are handled first, so that the layout is settled
    // before the page's size is read for the image.
    dialog->SetActivePage(page);
    QCoreApplication::processEvents();
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    page->render(&image);
    // The folder must exist before saving, as QImage::save does not create it; one that already
    // exists is no error.
    std::filesystem::create_directories("/tmp/gridpages");
    image.save("/tmp/gridpages/sankey-objects.png");
    EXPECT_GT(page->grid.geometry().width(), page->width() / 2);
    // The grid must end to the left of the inherit box, so the two never overlap.
    EXPECT_LT(page->grid.geometry().right(), page->inherit.geometry().left());
}

} // namespace
