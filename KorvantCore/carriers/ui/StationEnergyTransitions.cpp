#include "KorvantCore/carriers/ui/StationEnergyTransitions.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantUI/objectdialogs/CEnergyStateTransitionDialog.h"

namespace {

using TransitionDialog = CEnergyStateTransitionDialog;

struct StateList {
    StationEnergy::PauseSetting setting;
    ComboChCtrl TransitionDialog::*list;
};
constexpr StateList stateLists[] = {
    {StationEnergy::pauseStartState, &TransitionDialog::pauseStart},
    {StationEnergy::pauseEndState, &TransitionDialog::pauseEnd},
    {StationEnergy::unplannedStartState, &TransitionDialog::unplannedStart},
    {StationEnergy::unplannedEndState, &TransitionDialog::unplannedEnd},
};

struct EarlyFlag {
    StationEnergy::PauseSetting setting;
    CheckChCtrl TransitionDialog::*box;
};
constexpr EarlyFlag earlyFlags[] = {
    {StationEnergy::pausePowerUpEarly, &TransitionDialog::pausePowerUpEarly},
    {StationEnergy::unplannedPowerUpEarly, &TransitionDialog::unplannedPowerUpEarly},
};

bool ownBit(const StationEnergy& record, StationEnergy::PauseSetting setting) {
    return record.ownsSetting(int{StationEnergy::settingCount} + setting);
}

} // namespace

void StationEnergyTransitions::fill(const MatCarrier& carrier, TransitionDialog& dialog) {
    const StationEnergy* record = carrier.energy();
    if (!record)
        return;
    for (const StateList& row : stateLists) {
        ComboChCtrl& list = dialog.*row.list;
        list.ResetContent();
        long selected = -1;
        for (std::uint8_t state : StationEnergy::pauseStateEntries(row.setting)) {
            if (state == StationEnergy::standby && !carrier.offersStandby())
                continue;
            const long index =
                list.AddString(BaseDLL::ConvertToUnicode(StationEnergy::stateEntryName(state)));
            list.list().setItemData(static_cast<int>(index), state);
            if (state == record->pauseState(row.setting))
                selected = index;
        }
        list.SetCurSel(selected);
        list.SetChangeFlag(ownBit(*record, row.setting));
    }
    for (const EarlyFlag& row : earlyFlags)
        (dialog.*row.box)
            .WriteChBox(record->powerUpEarly(row.setting), ownBit(*record, row.setting));
}

void StationEnergyTransitions::apply(MatCarrier& carrier, TransitionDialog& dialog) {
    for (const StateList& row : stateLists) {
        ComboChCtrl& list = dialog.*row.list;
        if (list.GetCurSel() < 0)
            continue;
        carrier.applyEnergyPauseSetting(row.setting, list.list().currentData().toInt(),
                                        list.GetChangeFlag());
    }
    for (const EarlyFlag& row : earlyFlags) {
        bool on = false;
        bool own = false;
        (dialog.*row.box).ReadChBox(on, own);
        carrier.applyEnergyPauseSetting(row.setting, on ? 1 : 0, own);
    }
}
