#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <array>

namespace {

using ControlsPage = CNwLockoutZoneControls;
constexpr std::array<DialogControlRow, 6> lockoutControlsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Stop:"},
    {ControlsPage::stopControlId, DialogControlKind::placeholder, 0, 80, 7, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 70, 10, u"Resume:"},
    {ControlsPage::resumeControlId, DialogControlKind::placeholder, 0, 80, 23, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 41, 70, 10, u"Stop mode:"},
    {ControlsPage::stopModeId, DialogControlKind::placeholder, 0, 80, 39, 120, 12},
}};
constexpr DialogTemplate lockoutControlsLayout{ControlsPage::templateId, 0, 260, 60,
                                               lockoutControlsRows};

} // namespace

CNwLockoutZoneControls::CNwLockoutZoneControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(lockoutControlsLayout);
    setWindowTitle(QStringLiteral("Controls"));
}

std::optional<QColor> CNwLockoutZoneControls::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::controls);
}

bool CNwLockoutZoneControls::OnInitDialog() {
    return stopControl.createControlWithMType(*this, stopMethodType, stopControlId, 0) &&
           resumeControl.createControlWithMType(*this, resumeMethodType, resumeControlId, 0) &&
           stopMode.createControl(*this, stopModeId, 0);
}
