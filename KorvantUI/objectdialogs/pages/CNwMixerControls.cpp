#include "KorvantUI/objectdialogs/pages/CNwMixerControls.h"

#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include <array>

namespace {

using ControlsPage = CNwMixerControls;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 2> mixerControlRows = {{
    {ControlsPage::ingredientCompleteId, FieldKind::path, u"Ingredient complete:",
     ControlsPage::ingredientMethodType},
    {ControlsPage::shiftCalendarId, FieldKind::path, u"Shift calendar:"},
}};

} // namespace

CNwMixerControls::CNwMixerControls()
    : FieldPage(templateId, "CNwMixerControls", mixerControlRows) {}

bool CNwMixerControls::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    FluidPageFields::offerShiftCalendars(*this, shiftCalendarId);
    return true;
}
