// The dialogs of blocks built against the recording facade: the interface's pages by its flag,
// and the importer page's sub-pages on a machine and on a robot's dialog.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CDrainDialog.h"
#include "KorvantUI/objectdialogs/CGeneratorDialog.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/CInterfaceDialog.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/CNwDataDialog.h"
#include "KorvantUI/objectdialogs/CNwFileLink_Dialog.h"
#include "KorvantUI/objectdialogs/CNwTriggerDialog.h"
#include "KorvantUI/objectdialogs/ShiftDlg.h"
#include "KorvantUI/objectdialogs/pages/CFailImp.h"
#include "KorvantUI/objectdialogs/pages/CNwRoboterAttr.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds block dialogs on one object's link, with a recording facade installed in the library, and
// checks which tabs they show and which calls leave them. Tabs are read back into plain vectors,
// so one comparison covers titles, order and number. Clicks and keys are checked through the
// facade's list of calls. That list is cleared right before the input, so calls made while a
// dialog is built or shown don't count. Pages and buttons are fetched from a dialog only after its
// CreateDlg has returned 1.
struct Tab {
    QString title;
    QColor colour;
    bool operator==(const Tab&) const = default;
};

std::vector<Tab> tabsOf(const QTabBar& bar) {
    std::vector<Tab> tabs;
    for (int index = 0; index < bar.count(); ++index)
        tabs.push_back({bar.tabText(index), bar.tabTextColor(index)});
    return tabs;
}

// Titles alone, for the importer page's inner sheet, whose tab colours are not compared here.
std::vector<QString> titlesOf(const QTabWidget& sheet) {
    std::vector<QString> titles;
    for (int index = 0; index < sheet.count(); ++index)
        titles.push_back(sheet.tabText(index));
    return titles;
}

class BlockDialogsTest : public testing::Test {
protected:
    // Runs before the test body, so the facade is in place before any dialog is constructed.
    void SetUp() override { facade.installInLibrary(); }

    // The dialogs are locals of the test bodies and are destroyed before these members, so the
    // block outlives every dialog that holds its link.
    RecordingFacade facade;
    OLObject block;
};

TEST_F(BlockDialogsTest, AnInterfaceShowsItsExitPageOnlyWithItsFlag) {
    const QColor attributes(178, 0, 255), exit(64, 160, 255), userDefined(192, 192, 192);
    const struct {
        bool withExit;
        std::vector<Tab> tabs;
    } cases[] = {
        {false, {{"Attributes", attributes}, {"User-defined", userDefined}}},
        {true, {{"Attributes", attributes}, {"Exit", exit}, {"User-defined", userDefined}}},
    };
    // The flag goes in through the constructor, so each case builds a dialog of its own. With it
    // the Exit tab stands between the other two: two tabs become three, and "User-defined" moves
    // from index 1 to 2.
    for (const auto& c : cases) {
        CInterfaceDialog dialog(block.getObjLink(), c.withExit);
        ASSERT_EQ(dialog.CreateDlg(), 1);
        EXPECT_EQ(tabsOf(*dialog.GetTabControl()), c.tabs) << c.withExit;
    }
}

TEST_F(BlockDialogsTest, AMachinesImporterPageHoldsProcessingSetUpAndFailure) {
    CMachineDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    ASSERT_EQ(dialog.GetTabControl()->count(), 10);
    EXPECT_EQ(dialog.GetTabControl()->tabText(0), "Attributes");
    EXPECT_EQ(dialog.GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    CImporterPropSheet* importer = dialog.GetImporterPropPage();
    ASSERT_NE(importer, nullptr);
    // The inner sheet is read only once createPage has succeeded, here and in the robot's test.
    ASSERT_TRUE(importer->createPage());
    EXPECT_EQ(titlesOf(importer->innerSheet()),
              (std::vector<QString>{"Processing", "Set-up", "Failure"}));
}

TEST_F(BlockDialogsTest, EachImporterSubPageSendsItsOwnServicesCodes) {
    CMachineDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    const ObjLink* link = dialog.getObjLink();
    // Each sub-page has a pair of codes, one for the services button and one for its inherit
    // switch. Clicking both on the processing page must give 422 and then 424, each with the
    // dialog's link.
    const struct {
        const char* page;
        ImporterPage* shown;
        int services;
        int inherit;
    } cases[] = {
        {"processing", dialog.GetImporterPage(), 422, 424},
        {"set-up", dialog.GetSetupImpPage(), 421, 420},
        {"failure", dialog.GetFailImpPage(), 433, 434},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(c.shown, nullptr);
        ASSERT_NE(c.shown->servicesButton(), nullptr);
        // Cleared for each case, since all three pages record into the same facade and the
        // comparison expects exactly two calls.
        facade.clearCalls();
        c.shown->servicesButton()->click();
        c.shown->servicesInherit.click();
        EXPECT_EQ(facade.calls(),
                  (std::vector<RecordingFacade::Call>{{"InvokeAttribute", link, c.services},
                                                      {"InvokeAttribute", link, c.inherit}}));
    }
    // Only the processing and set-up pages decide on common resources.
    EXPECT_TRUE(dialog.GetSetupImpPage()->hasCommonResources());
    EXPECT_FALSE(dialog.GetFailImpPage()->hasCommonResources());
}

// The same two clicks as on a machine with an object, but the dialog is made from a null link. It
// must still be created with its pages and buttons; only the calls to the core stay out.
TEST_F(BlockDialogsTest, AnImporterPageOfNoObjectSendsNothing) {
    CMachineDialog detached(nullptr);
    ASSERT_EQ(detached.CreateDlg(), 1);
    CImporter* page = detached.GetImporterPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->servicesButton(), nullptr);
    facade.clearCalls();
    page->servicesButton()->click();
    page->servicesInherit.click();
    EXPECT_TRUE(facade.calls().empty());
}

TEST_F(BlockDialogsTest, TheDetailedTypeStatisticsTableIsTheCoresToOpen) {
    CDrainDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CTypeStat* page = dialog.GetTypeStatPage();
    ASSERT_NE(page, nullptr);
    // The cast gives null both when no control has the id and when the control is not a button, so
    // the one check below covers both cases.
    auto* table = qobject_cast<QAbstractButton*>(
        DialogTemplates::findControl(*page, CTypeStat::detailedTableId));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(), "Detailed Statistics Table");
    facade.clearCalls();
    table->click();
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"InvokeAttribute", dialog.getObjLink(), 124}}));
}

TEST_F(BlockDialogsTest, F5RefreshesTheDialogsOfTheInformationFlowObjects) {
    const struct {
        const char* dialog;
        // A plain function pointer, which the lambdas convert to because they capture nothing.
        // They must spell out their return type: otherwise it would be deduced as a pointer to the
        // derived dialog, and the conversion would fail.
        std::unique_ptr<CVantrixDialog> (*make)(ObjLink*);
    } cases[] = {
        {"generator",
         [](ObjLink* link) -> std::unique_ptr<CVantrixDialog> {
             return std::make_unique<CGeneratorDialog>(link);
         }},
        {"variable",
         [](ObjLink* link) -> std::unique_ptr<CVantrixDialog> {
             return std::make_unique<CNwDataDialog>(link);
         }},
        {"file link",
         [](ObjLink* link) -> std::unique_ptr<CVantrixDialog> {
             return std::make_unique<CNwFileLink_Dialog>(link);
         }},
        {"trigger",
         [](ObjLink* link) -> std::unique_ptr<CVantrixDialog> {
             return std::make_unique<CNwTriggerDialog>(link);
         }},
        {"shift calendar",
         [](ObjLink* link) -> std::unique_ptr<CVantrixDialog> {
             return std::make_unique<ShiftDlg>(link);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<CVantrixDialog> dialog = c.make(block.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        // Comes after show, so that anything recorded while the dialog is shown is left out.
        facade.clearCalls();
        QTest::keyClick(dialog.get(), Qt::Key_F5);
        EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                      {"InvokeAttribute", dialog->getObjLink(), -3}}));
    }
}

// One dialog serves all the keys in turn. The modifier decides the action as much as the key does:
// F8 alone sends 2516, Shift+F8 sends 114.
TEST_F(BlockDialogsTest, TheKeysOfAStationsDialogSendTheirCommandsActions) {
    CMachineDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    dialog.show();
    const ObjLink* link = dialog.getObjLink();
    const struct {
        QKeyCombination key;
        RecordingFacade::Call call;
    } cases[] = {
        {QKeyCombination(Qt::Key_F5), {"InvokeAttribute", link, -3}},
        {QKeyCombination(Qt::Key_F6), {"ShowStatisticsreport", link, 0}},
        {QKeyCombination(Qt::Key_F8), {"InvokeAttribute", link, 2516}},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F8), {"InvokeAttribute", link, 114}},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F9), {"InvokeAttribute", link, 251}},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F9), {"InvokeAttribute", link, 250}},
        {QKeyCombination(Qt::Key_F12), {"InvokeAttribute", link, 201}},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), {"InvokeAttribute", link, 3502}},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Home), {"InvokeAttribute", link, 112}},
    };
    for (const auto& c : cases) {
        facade.clearCalls();
        QTest::keyClick(&dialog, c.key.key(), c.key.keyboardModifiers());
        // Only the two operations that commands use are kept, so other calls recorded during a key
        // press don't matter. A command sent twice would still fail, as the list must hold exactly
        // one entry.
        std::vector<RecordingFacade::Call> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute" || call.operation == "ShowStatisticsreport")
                sent.push_back(call);
        EXPECT_EQ(sent, std::vector<RecordingFacade::Call>{c.call})
            << QKeySequence(c.key).toString().toStdString();
    }
}

// A dialog whose first page is a robot's attributes, as the robot's dialog has it.
class RobotLikeDialog : public CVtxd_PropertySheetDlg {
public:
    // The attributes page is added first, as the importer page's content is expected to follow
    // from the dialog it sits in. The importer member's null initializer has run before this body,
    // so the pointer stored here stays.
    explicit RobotLikeDialog(ObjLink* link) : CVtxd_PropertySheetDlg(link) {
        AddPage(new CNwRoboterAttr);
        AddPage(importer = new CImporterPropSheet);
    }
    // Reports success without building anything; the test creates the importer page directly.
    int CreateDlg() override { return 1; }
    CImporterPropSheet* importer = nullptr;
};

// The same sheet class that shows three sub-pages in a machine's dialog must show a single one
// here.
TEST_F(BlockDialogsTest, ARobotsImporterPageHoldsOnlyFailure) {
    RobotLikeDialog dialog(block.getObjLink());
    ASSERT_TRUE(dialog.importer->createPage());
    EXPECT_EQ(titlesOf(dialog.importer->innerSheet()), (std::vector<QString>{"Failure"}));
}

} // namespace
