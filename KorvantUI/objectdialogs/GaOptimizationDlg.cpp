/*
 * Assembles the optimisation dialog from a fixed frame and six pages. The constructor registers
 * the frame's layout and adds the pages in tab order; CreateDlg then creates the window from the
 * same template id. The accessors find a page by its type, not by its position.
 */
#include "KorvantUI/objectdialogs/GaOptimizationDlg.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/GaOptControls.h"
#include "KorvantUI/objectdialogs/pages/GaOptGoal.h"
#include "KorvantUI/objectdialogs/pages/GaOptRecording.h"
#include "KorvantUI/objectdialogs/pages/GaOptSelection.h"
#include "KorvantUI/objectdialogs/pages/GaOptSettings.h"

#include <array>

namespace {

// The sheet ends at 7 + 150 = 157 and the buttons start at 163, so a taller sheet needs the
// buttons and the dialog height of 183 moved with it.
constexpr std::array<DialogControlRow, 2> optimizationDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
}};
constexpr DialogTemplate optimizationDialogLayout{GaOptimizationDlg::templateId, 0, 298, 183,
                                                  optimizationDialogRows};

} // namespace

// The layout is registered here so that it is known before CreateDlg asks for it by id.
GaOptimizationDlg::GaOptimizationDlg(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(optimizationDialogLayout);
    AddPage(new GaOptSettings);
    AddPage(new GaOptGoal);
    AddPage(new GaOptSelection);
    AddPage(new GaOptControls);
    AddPage(new GaOptRecording);
    AddPage(new CCustomAttr);
}

int GaOptimizationDlg::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

// This lookup and those below rely on each page class being added only once.
GaOptSettings* GaOptimizationDlg::GetGaOptSettingsPage() const {
    return findFirstPage<GaOptSettings>();
}

GaOptGoal* GaOptimizationDlg::GetGaOptGoalPage() const {
    return findFirstPage<GaOptGoal>();
}

GaOptSelection* GaOptimizationDlg::GetGaOptSelectionPage() const {
    return findFirstPage<GaOptSelection>();
}

GaOptControls* GaOptimizationDlg::GetGaOptControlsPage() const {
    return findFirstPage<GaOptControls>();
}

GaOptRecording* GaOptimizationDlg::GetGaOptRecordingPage() const {
    return findFirstPage<GaOptRecording>();
}
