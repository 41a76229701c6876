#include "KorvantCore/carriers/ui/StationEnergyPage.h"

#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"

#include <QString>

#include <memory>

namespace {

struct SettingField {
    StationEnergy::Setting setting;
    CEnergy::Field field;
};
constexpr SettingField settingFields[] = {
    {StationEnergy::offPower, CEnergy::off},
    {StationEnergy::standbyPower, CEnergy::standby},
    {StationEnergy::operationalPower, CEnergy::operational},
    {StationEnergy::setUpPower, CEnergy::settingUp},
    {StationEnergy::workingPower, CEnergy::working},
    {StationEnergy::failedPower, CEnergy::failed},
    {StationEnergy::offToStandby, CEnergy::offToStandby},
    {StationEnergy::standbyToOff, CEnergy::standbyToOff},
    {StationEnergy::standbyToOperational, CEnergy::standbyToOperational},
    {StationEnergy::operationalToStandby, CEnergy::operationalToStandby},
    {StationEnergy::offToOperational, CEnergy::offToOperational},
    {StationEnergy::operationalToOff, CEnergy::operationalToOff},
};

// The rows the page enables for the station's class.
int kindOf(const Node& node) {
    if (node.isKindOf(Line::Class()))
        return CEnergy::withoutStandby;
    if (node.isKindOf(Buffer::Class()) || node.isKindOf(NwRoboter::Class()))
        return CEnergy::withoutSettingUp;
    if (node.isKindOf(NwIOBuffer::Class()) || node.isKindOf(NW_Store::Class()) ||
        node.isKindOf(Sorter::Class()))
        return CEnergy::withoutSettingUpAndWorking;
    return CEnergy::allRows;
}

} // namespace

void StationEnergyPage::fill(MatCarrier& carrier, CEnergy& page) {
    page.active.WriteChBox(carrier.energyOn(), carrier.owns(MatCarrier::ownEnergy));
    const MatCarrier* origin = carrier.originCarrier();
    std::unique_ptr<StationEnergy> defaults;
    const StationEnergy* shown = carrier.energy();
    if (!shown && origin)
        shown = origin->energy();
    if (!shown) {
        defaults = std::make_unique<StationEnergy>(carrier.node().isKindOf(Line::Class()));
        shown = defaults.get();
    }
    for (const SettingField& row : settingFields) {
        EditChCtrl& field = page.field(row.field);
        // Power inputs in kW and times in seconds, neither below 0.
        field.SetCharSet(ValidSyntax::nonNegativeFloat);
        field.WriteBoxNumber(shown->setting(row.setting));
        field.SetChangeFlag(carrier.energy() ? shown->ownsSetting(row.setting) : !origin);
    }
    page.OnActiveButton(kindOf(carrier.node()));
}

void StationEnergyPage::apply(MatCarrier& carrier, CEnergy& page) {
    bool on = false;
    bool own = false;
    page.active.ReadChBox(on, own);
    if (carrier.energyOn() && !on && (own || !carrier.originCarrier()) &&
        showMessageId(switchOffQuestion, buttonsYesNo, iconQuestion) != answerYes)
        on = true;
    if (on != carrier.energyOn() || own != carrier.owns(MatCarrier::ownEnergy))
        carrier.setEnergy(on, own);
    if (!carrier.energyOn())
        return;
    for (const SettingField& row : settingFields) {
        EditChCtrl& field = page.field(row.field);
        double value = 0;
        if (!field.GetWindowValue(value) || value < 0)
            continue;
        carrier.applyEnergySetting(row.setting, value, field.GetChangeFlag());
    }
}
