// The material-flow dialog: the header controls its template holds, and the controls of the
// entrance and exit that such blocks lack, hidden on their Controls pages.
#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int blockTemplateId = 9601;
constexpr int blockControlsTemplateId = 9602;
constexpr int entranceFrontId = 1588;
constexpr int speedId = 1621;
constexpr int shiftCalendarId = 2859;
constexpr int exitControlId = 9603;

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

TEST(CVtxd_KV_MatFlowDlgTest, HasTheHeaderOfItsTemplateAndHidesWhatTheBlockLacks) {
    DialogTemplates::add(blockLayout);
    DialogTemplates::add(blockControlsLayout);
    RecordingFacade facade;
    facade.installInLibrary();
    OLObject block;
    BlockDialog dialog(block.getObjLink());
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

} // namespace
