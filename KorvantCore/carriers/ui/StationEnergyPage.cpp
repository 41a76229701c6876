#include "KorvantCore/carriers/ui/StationEnergyPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"

#include <QComboBox>
#include <QString>

#include <initializer_list>
#include <memory>
#include <string>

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

// The rows the page enables for the station's class; the conveyors have no standby.
int kindOf(const Node& node) {
    for (const XQHRuntimeClass* conveyor : {Line::Class(), NwConverter::Class(), NwCorner::Class(),
                                            NwTurnTable::Class(), NwTurnplate::Class()})
        if (node.isKindOf(conveyor))
            return CEnergy::withoutStandby;
    if (node.isKindOf(Buffer::Class()) || node.isKindOf(NwRoboter::Class()))
        return CEnergy::withoutSettingUp;
    if (node.isKindOf(NwIOBuffer::Class()) || node.isKindOf(NW_Store::Class()) ||
        node.isKindOf(Sorter::Class()))
        return CEnergy::withoutSettingUpAndWorking;
    return CEnergy::allRows;
}

// The entries of the "State:" list, in the list's order.
constexpr std::uint8_t listedStates[] = {StationEnergy::operational, StationEnergy::standby,
                                         StationEnergy::off,         StationEnergy::settingUp,
                                         StationEnergy::working,     StationEnergy::failed};
// "State:", or while a transition runs the state it comes from and an arrow: the last stable
// state when a transition event is pending, else the state the pause or unplanned time began
// in.
std::u16string stateLabel(MatCarrier& carrier) {
    StationEnergy* record = carrier.energy();
    if (!record || !carrier.isPoweringUpDown())
        return {};
    const std::uint8_t from = record->transitionEvent() ? record->lastStableState()
                              : carrier.shiftLink().inUnplanned()
                                  ? record->pauseState(StationEnergy::unplannedStartState)
                                  : record->pauseState(StationEnergy::pauseStartState);
    return std::u16string(BaseDLL::ConvertToUnicode(StationEnergy::stateEntryName(from))) +
           u" \u2192";
}

// The state the station is in, with the states a write of its energy state would take.
void showState(MatCarrier& carrier, CEnergy& page) {
    const std::u16string label = stateLabel(carrier);
    page.SetStateLabel(label.empty() ? nullptr : label.c_str());
    QComboBox* list = page.state();
    if (!list)
        return;
    const std::uint8_t current = carrier.energyState();
    list->clear();
    for (std::uint8_t state : listedStates)
        if (state == current || carrier.acceptsEnergyState(state))
            list->addItem(QString::fromUtf8(MatCarrier::energyStateKeyword(state)), state);
    list->setCurrentIndex(list->findData(current));
    const bool resting = current >= StationEnergy::operational && current <= StationEnergy::off;
    list->setEnabled(current != StationEnergy::failed && !(resting && !carrier.energyOn()));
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
    showState(carrier, page);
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
        if (!field.GetWindowValue(value))
            showMessageText(nullptr, CommonMessages::outOfRange);
        else if (value < 0)
            showMessageText(nullptr, CommonMessages::negativeValue);
        else
            carrier.applyEnergySetting(row.setting, value, field.GetChangeFlag());
    }
    // A state chosen in the list: the station goes there with its transition.
    if (QComboBox* list = page.state(); list && list->isEnabled() && list->currentIndex() >= 0)
        carrier.changeEnergyState(static_cast<std::uint8_t>(list->currentData().toInt()), false);
}
