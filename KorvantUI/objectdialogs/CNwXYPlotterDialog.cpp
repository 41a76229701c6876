#include "KorvantUI/objectdialogs/CNwXYPlotterDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_Settings.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_YChannels.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> plotterDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 173, 160, 14},
}};
constexpr DialogTemplate plotterDialogLayout{CNwXYPlotterDialog::templateId, 0, 298, 193,
                                             plotterDialogRows};

} // namespace

CNwXYPlotterDialog::CNwXYPlotterDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(plotterDialogLayout);
    AddPage(new CXYPlot_Settings);
    AddPage(new CXYPlot_YChannels);
}

int CNwXYPlotterDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CXYPlot_Settings* CNwXYPlotterDialog::GetSettingsPage() const {
    return findFirstPage<CXYPlot_Settings>();
}

CXYPlot_YChannels* CNwXYPlotterDialog::GetChannelsPage() const {
    return findFirstPage<CXYPlot_YChannels>();
}
