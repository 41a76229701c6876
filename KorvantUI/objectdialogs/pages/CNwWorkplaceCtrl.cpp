#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"

#include <array>

namespace {

using ControlsPage = CNwWorkplaceCtrl;
constexpr std::array<FieldPage::Row, 2> workplaceControlRows = {{
    {ControlsPage::entranceId, FieldPage::Kind::path, u"Entrance:",
     ControlsPage::entranceMethodType},
    {ControlsPage::exitId, FieldPage::Kind::path, u"Exit:", ControlsPage::exitMethodType},
}};

} // namespace

CNwWorkplaceCtrl::CNwWorkplaceCtrl()
    : FieldPage(templateId, "CNwWorkplaceCtrl", workplaceControlRows) {}
