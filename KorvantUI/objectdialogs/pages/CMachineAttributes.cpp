#include "KorvantUI/objectdialogs/pages/CMachineAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

using MachinePage = CMachineAttributes;
constexpr std::array<DialogControlRow, 6> machineRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"X-dimension:"},
    {MachinePage::xDimensionId, DialogControlKind::placeholder, 0, 80, 7, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 70, 10, u"Y-dimension:"},
    {MachinePage::yDimensionId, DialogControlKind::placeholder, 0, 80, 23, 60, 12},
    {MachinePage::zDimensionLabelId, DialogControlKind::staticText, 0, 7, 41, 70, 10,
     u"Z-dimension:"},
    {MachinePage::zDimensionId, DialogControlKind::placeholder, 0, 80, 39, 60, 12},
}};
constexpr DialogTemplate machineLayout{MachinePage::templateId, 0, 260, 60, machineRows};

} // namespace

CMachineAttributes::CMachineAttributes() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(machineLayout);
    setWindowTitle(SharedPages::tabTitle("CMachineAttributes"));
}

bool CMachineAttributes::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    for (int id : {zDimensionLabelId, zDimensionId})
        if (QWidget* hidden = control(id))
            hidden->hide();
    return true;
}

void CMachineAttributes::showZDimension() {
    for (int id : {zDimensionLabelId, zDimensionId})
        if (QWidget* shown = control(id))
            shown->show();
}
