// The material-flow dialog: the header controls its template holds, and the controls of the
// entrance and exit that such blocks lack, hidden on their Controls pages.
#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int blockTemplateId = 9601;
constexpr int blockControlsTemplateId = 9602;
// The dialog hides controls by these three numbers, so they have to match the ones it looks for;
// with another number the control would stay and the test would fail.
constexpr int entranceFrontId = 1588;
constexpr int speedId = 1621;
constexpr int shiftCalendarId = 2859;
// A control that is not to be hidden; it shows that the hiding goes by number and leaves the rest
// of the page alone.
constexpr int exitControlId = 9603;

// The failed button and the entrance lock have rows here, the exit lock and the shift state have
// none. The null exitLocked() and the two false answers in the test rest on that, so a row added
// here changes what it must expect.
constexpr std::array<DialogControlRow, 4> blockRows = {{
    {CVtxd_KV_MatFlowDlg::failedId, DialogControlKind::button, 0, 7, 7, 40, 14},
    {CVtxd_KV_MatFlowDlg::entranceLockedId, DialogControlKind::placeholder, 0, 50, 7, 60, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 25, 200, 90},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 50, 120, 160, 14},
}};
constexpr DialogTemplate blockLayout{blockTemplateId, 0, 214, 140, blockRows};
constexpr std::array<DialogControlRow, 4> blockControlsRows = {{
    {entranceFrontId, DialogControlKind::checkBox, 0, 7, 7, 40, 10},
    {speedId, DialogControlKind::edit, 0, 7, 20, 40, 12},
    {shiftCalendarId, DialogControlKind::edit, 0, 7, 35, 40, 12},
    {exitControlId, DialogControlKind::edit, 0, 7, 50, 40, 12},
}};
constexpr DialogTemplate blockControlsLayout{blockControlsTemplateId, 0, 200, 80,
                                             blockControlsRows};

class BlockDialog : public CVtxd_KV_MatFlowDlg {
public:
    explicit BlockDialog(ObjLink* link) : CVtxd_KV_MatFlowDlg(blockTemplateId, link) {}
    int CreateDlg() override { return Create(blockTemplateId, 0); }
};

// The hiding goes by page position: the first page loses the entrance front and the speed, the
// second the speed and the shift calendar, although both are built from the same rows.
TEST(CVtxd_KV_MatFlowDlgTest, HasTheHeaderOfItsTemplateAndHidesWhatTheBlockLacks) {
    DialogTemplates::add(blockLayout);
    DialogTemplates::add(blockControlsLayout);
    // The facade stands before the dialog because it also makes the application, which Qt needs
    // before the first widget. Locals die in reverse order, so the dialog goes before the object
    // it links to.
    RecordingFacade facade;
    facade.installInLibrary();
    OLObject block;
    BlockDialog dialog(block.getObjLink());
    // The test never deletes the pages; after AddPage they are the dialog's.
    auto* first = new CControls(blockControlsTemplateId);
    auto* second = new CControls(blockControlsTemplateId);
    dialog.AddPage(first);
    dialog.AddPage(second);
    ASSERT_EQ(dialog.CreateDlg(), 1);

    EXPECT_TRUE(dialog.isFailedVisible());
    EXPECT_NE(dialog.failedButton(), nullptr);
    EXPECT_FALSE(dialog.isShiftStateVisible());
    EXPECT_TRUE(dialog.isEntranceLockedVisible());
    EXPECT_FALSE(dialog.isExitLockedVisible());
    EXPECT_EQ(dialog.exitLocked(), nullptr);

    // The dialog is not shown, so isVisible would be false for each control. isHidden is true for
    // a child that was hidden itself and false for one whose parent is merely not on screen yet.
    auto hidden = [](CControls* page, int id) {
        return DialogTemplates::findControl(*page, id)->isHidden();
    };
    EXPECT_TRUE(hidden(first, entranceFrontId));
    EXPECT_TRUE(hidden(first, speedId));
    EXPECT_FALSE(hidden(first, shiftCalendarId));
    EXPECT_FALSE(hidden(second, entranceFrontId));
    EXPECT_TRUE(hidden(second, speedId));
    EXPECT_TRUE(hidden(second, shiftCalendarId));
    EXPECT_FALSE(hidden(first, exitControlId));
    DialogTemplates::remove(blockTemplateId);
    DialogTemplates::remove(blockControlsTemplateId);
}

constexpr int helpTemplateId = 9604;
constexpr int helpPageTemplateId = 9605;
constexpr std::array<DialogControlRow, 6> helpRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 60, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 70, 7, 60, 12},
    {CVtxd_KV_MatFlowDlg::entranceLockedId, DialogControlKind::placeholder, 0, 7, 20, 60, 12},
    {CVtxd_KV_MatFlowDlg::exitLockedId, DialogControlKind::placeholder, 0, 70, 20, 60, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 35, 200, 80},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 50, 120, 160, 14},
}};
constexpr DialogTemplate helpLayout{helpTemplateId, 0, 214, 140, helpRows};
constexpr std::array<DialogControlRow, 6> helpPageRows = {{
    {CMatFlowPropertyPage::xDimensionId, DialogControlKind::placeholder, 0, 7, 7, 40, 12},
    {CMatFlowPropertyPage::yDimensionId, DialogControlKind::placeholder, 0, 50, 7, 40, 12},
    {CMatFlowPropertyPage::zDimensionId, DialogControlKind::placeholder, 0, 100, 7, 40, 12},
    {CMatFlowPropertyPage::capacityId, DialogControlKind::placeholder, 0, 7, 20, 40, 12},
    {CMatFlowPropertyPage::lengthId, DialogControlKind::placeholder, 0, 50, 20, 40, 12},
    {CMatFlowPropertyPage::accumulatingId, DialogControlKind::placeholder, 0, 7, 35, 60, 10},
}};
constexpr DialogTemplate helpPageLayout{helpPageTemplateId, 0, 200, 60, helpPageRows};

class HelpDialog : public CVtxd_KV_MatFlowDlg {
public:
    explicit HelpDialog(ObjLink* link) : CVtxd_KV_MatFlowDlg(helpTemplateId, link) {}
    int CreateDlg() override { return Create(helpTemplateId, 0); }
};

// A help id is read as two halves: the high 16 bits stand for the group, the low 16 bits for the
// control in it. For instance 0x00030005 gives 3 and 5. No fixed numbers are expected, just unique
// ids, one high half within a group and different ones between groups.
TEST(CVtxd_KV_MatFlowDlgTest, EveryAttributeControlCarriesAContextHelpIdOfItsOwnInItsGroup) {
    DialogTemplates::add(helpLayout);
    DialogTemplates::add(helpPageLayout);
    RecordingFacade facade;
    facade.installInLibrary();
    OLObject block;
    HelpDialog dialog(block.getObjLink());
    auto* page = new CMatFlowPropertyPage(helpPageTemplateId);
    dialog.AddPage(page);
    ASSERT_EQ(dialog.CreateDlg(), 1);

    // The window is where findControl searches, not what makes a group: the first two groups lie
    // on the same dialog and must still differ in their high halves.
    const struct {
        QWidget* window;
        std::vector<int> controls;
    } groups[] = {
        {&dialog, {CVantrixDialog::nameFieldId, CVantrixDialog::labelFieldId}},
        {&dialog, {CVtxd_KV_MatFlowDlg::entranceLockedId, CVtxd_KV_MatFlowDlg::exitLockedId}},
        {page,
         {CMatFlowPropertyPage::xDimensionId, CMatFlowPropertyPage::yDimensionId,
          CMatFlowPropertyPage::zDimensionId, CMatFlowPropertyPage::capacityId,
          CMatFlowPropertyPage::lengthId, CMatFlowPropertyPage::accumulatingId}},
    };
    std::set<int> ids;
    std::set<int> groupHalves;
    for (const auto& group : groups) {
        std::set<int> halves;
        for (int id : group.controls) {
            QWidget* control = DialogTemplates::findControl(*group.window, id);
            ASSERT_NE(control, nullptr) << id;
            // A control without the property gives an invalid QVariant, whose toInt is 0, so a
            // missing help id fails the next check.
            const int help = control->property("helpId").toInt();
            EXPECT_NE(help & 0xFFFF, 0) << id;
            EXPECT_TRUE(ids.insert(help).second) << id << " shares its help id";
            halves.insert(help >> 16);
        }
        EXPECT_EQ(halves.size(), 1u) << "the fields of one group share the high half";
        // begin() can be read here because each group lists at least two controls, so halves has
        // an entry by now.
        EXPECT_TRUE(groupHalves.insert(*halves.begin()).second) << "each group has its own";
    }
    // One group with a high half of 0 would pass the checks above, so 0 is ruled out here.
    EXPECT_EQ(groupHalves.count(0), 0u);
    DialogTemplates::remove(helpTemplateId);
    DialogTemplates::remove(helpPageTemplateId);
}

} // namespace
