#include "KorvantUI/objectdialogs/pages/CNwCycleAttributes.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using CyclePage = CNwCycleAttributes;
constexpr std::array<DialogControlRow, 8> cycleRows = {{
    {0, DialogControlKind::groupBox, 0, 7, 7, 250, 52},
    {CyclePage::activeId, DialogControlKind::placeholder, 0, 14, 4, 60, 10},
    {0, DialogControlKind::staticText, 0, 14, 21, 70, 10, u"First station:"},
    {CyclePage::firstStationId, DialogControlKind::placeholder, 0, 85, 19, 165, 12},
    {0, DialogControlKind::staticText, 0, 14, 39, 70, 10, u"Last station:"},
    {CyclePage::lastStationId, DialogControlKind::placeholder, 0, 85, 37, 165, 12},
    {CyclePage::emptyCycleId, DialogControlKind::placeholder, 0, 7, 67, 160, 12},
    {CyclePage::entryOnCycleId, DialogControlKind::placeholder, 0, 7, 83, 160, 12},
}};
constexpr DialogTemplate cycleLayout{CyclePage::templateId, 0, 264, 100, cycleRows};

} // namespace

CNwCycleAttributes::CNwCycleAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(cycleLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CNwCycleAttributes::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0) ||
        !firstStation.createControl(*this, firstStationId, 0) ||
        !lastStation.createControl(*this, lastStationId, 0) ||
        !emptyCycleAllowed.createControl(*this, emptyCycleId, 0) ||
        !entryOnCycle.createControl(*this, entryOnCycleId, 0))
        return false;
    const std::u16string* activeCaption = DialogIF::LoadString(activeText);
    active.SetCheckBoxName(activeCaption ? QString::fromStdU16String(*activeCaption)
                                         : QStringLiteral("Active"));
    emptyCycleAllowed.SetCheckBoxName(QStringLiteral("Empty cycle allowed"));
    entryOnCycle.SetCheckBoxName(QStringLiteral("Part can only enter on cycle"));
    for (EditPushChCtrl* station : {&firstStation, &lastStation})
        station->field().setObjFilter(stationFilter);
    return true;
}
