// The Sankey dialog's objects page: its grid of paths, a typed path handed to the diagram only
// when it names something, the colour that shows whether the diagram took it, and its inherit
// box handing its action to the core.
#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "tests/support/RecordingFacade.h"

#include <QCoreApplication>
#include <QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class CNwSankey_ObjectsTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CNwSankey_Dialog>(diagram.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = dialog->GetNwSankeyObjectsPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->createPage());
        facade.clearCalls();
    }
    void typeInto(int row, const char* text) {
        page->grid.SetFocusCell({row, 1});
        page->grid.setFocus();
        QTest::keyClick(&page->grid, Qt::Key_F2);
        CInPlaceEdit* editor = page->grid.GetInPlaceEdit();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyPress(editor, Qt::Key_Return);
    }
    std::vector<RecordingFacade::Call> invoked(std::vector<int> codes) const {
        std::vector<RecordingFacade::Call> calls;
        for (int code : codes)
            calls.push_back({"InvokeAttribute", dialog->getObjLink(), code});
        return calls;
    }
    std::vector<RecordingFacade::Call> invocations() const {
        std::vector<RecordingFacade::Call> calls;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                calls.push_back(call);
        return calls;
    }

    RecordingFacade facade;
    OLObject diagram;
    std::unique_ptr<CNwSankey_Dialog> dialog;
    CNwSankey_Objects* page = nullptr;
};

TEST_F(CNwSankey_ObjectsTest, TheGridHasAFixedNumberColumnAndOneRowForAnEntry) {
    EXPECT_EQ(dialog->GetPageCount(), 3);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Objects"));
    CGridCtrl& grid = page->grid;
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetItemFormat(1, 0) & 0x3, 0x2u) << "numbers right-aligned";
    EXPECT_EQ(grid.GetItemFormat(0, 1) & 0x3, 0x1u) << "the header centred";
    EXPECT_TRUE(grid.GetDragAndDrop());
    EXPECT_GT(grid.GetColumnWidth(1), 10 * grid.GetColumnWidth(0));
}

TEST_F(CNwSankey_ObjectsTest, ATypedPathGoesToTheDiagramWhichSaysWhetherItTakesIt) {
    typeInto(1, "Pool");
    EXPECT_EQ(invocations(), invoked({CNwSankey_Objects::validateAction}));
    EXPECT_EQ(page->grid.GetItemBkColour(1, 1), CNwSankey_Objects::refusedColour)
        << "the diagram did not say it took it";
    EXPECT_TRUE(page->validatedText.empty()) << "only while it is checked";

    facade.clearCalls();
    typeInto(1, "");
    EXPECT_EQ(invocations(), invoked({})) << "an empty row is nothing to ask about";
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
    dialog->SetActivePage(page);
    QCoreApplication::processEvents();
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    page->render(&image);
    std::filesystem::create_directories("/tmp/gridpages");
    image.save("/tmp/gridpages/sankey-objects.png");
    EXPECT_GT(page->grid.geometry().width(), page->width() / 2);
    EXPECT_LT(page->grid.geometry().right(), page->inherit.geometry().left());
}

} // namespace
