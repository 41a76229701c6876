/*
 * Keeps a station's energy settings, works out how much energy it draws in its energy states, and
 * exposes both to scripts and the object file. A setting is a number or a formula, and one bit in
 * `ownBits_` tells whether the record owns it or follows an origin. On a change of state the
 * caller passes both states to `book`, which charges the elapsed time at the power of the state
 * left; reading a statistic books up to the present first. `writeTo` and `readFrom` save and
 * restore the record through one keyword table, and `accessMember` serves reads and assignments by
 * name.
 */
#include "KorvantCore/carriers/StationEnergy.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace StationEnergyKey {

// The file holds the keyword texts and not these numbers, but the code computes with the numbers.
// Keys 1 to 12 index `settingOfKey`, 13 to 16 index `states_`, 17 and 18 select a flag, and from
// 24 on the offset is split into state and field. A key that moves must move in `rows` too, and
// the groups must stay contiguous.
enum : std::int32_t {
    firstSetting = 1,
    firstPauseState = 13,
    pauseEndEarly = 17,
    shiftEarly = 18,
    nextPowerUpDownEv = 19,
    oldEnergyState = 20,
    previousEnergyState = 21,
    statEnergyBegin = 22,
    statEnergyConsumption = 23,
    // Three keys per state, time, consumption and begin, in the order of `savedStates`.
    firstStay = 24,
};

// clang-format off
constinit const KeywordRow rows[] = {
    {1, "standbyConsumption"}, {2, "operationalConsumption"}, {3, "setupConsumption"},
    {4, "workingConsumption"}, {5, "failedConsumption"}, {6, "offConsumption"},
    {7, "offToStandby"}, {8, "standbyToOff"}, {9, "standbyToReady"}, {10, "readyToStandby"},
    {11, "offToReady"}, {12, "readyToOff"},
    {13, "pauseState"}, {14, "pauseEndState"}, {15, "shiftState"}, {16, "shiftEndState"},
    {pauseEndEarly, "pauseEndEarly"}, {shiftEarly, "shiftEarly"},
    {nextPowerUpDownEv, "nextPowerUpDownEv"},
    {oldEnergyState, "oldEnergyState"}, {previousEnergyState, "previousEnergyState"},
    {statEnergyBegin, "statEnergyBegin"}, {statEnergyConsumption, "statEnergyConsumption"},
    {24, "statEnergyOffTime"}, {25, "statEnergyOffConsumption"}, {26, "statEnergyOffBegin"},
    {27, "statEnergyStandbyTime"}, {28, "statEnergyStandbyConsumption"}, {29, "statEnergyStandbyBegin"},
    {30, "statEnergyReadyTime"}, {31, "statEnergyReadyConsumption"}, {32, "statEnergyReadyBegin"},
    {33, "statEnergyWorkingTime"}, {34, "statEnergyWorkingConsumption"}, {35, "statEnergyWorkingBegin"},
    {36, "statEnergySetupTime"}, {37, "statEnergySetupConsumption"}, {38, "statEnergySetupBegin"},
    {39, "statEnergyFailedTime"}, {40, "statEnergyFailedConsumption"}, {41, "statEnergyFailedBegin"},
    {0, nullptr},
};
// clang-format on

// The setting of each of the first twelve keys: the off power input comes last among them.
constexpr StationEnergy::Setting settingOfKey[] = {
    StationEnergy::standbyPower,         StationEnergy::operationalPower,
    StationEnergy::setUpPower,           StationEnergy::workingPower,
    StationEnergy::failedPower,          StationEnergy::offPower,
    StationEnergy::offToStandby,         StationEnergy::standbyToOff,
    StationEnergy::standbyToOperational, StationEnergy::operationalToStandby,
    StationEnergy::offToOperational,     StationEnergy::operationalToOff,
};

// The energy states in the order their statistics are saved.
constexpr int savedStates[] = {StationEnergy::off,         StationEnergy::standby,
                               StationEnergy::operational, StationEnergy::working,
                               StationEnergy::settingUp,   StationEnergy::failed};

} // namespace StationEnergyKey

// The table's name is also the name of the block in the file: `writeTo` hands it to `beginBlock`.
constinit KeywordTable StationEnergy::keywords("energy", StationEnergyKey::rows);

namespace StationEnergyMember {
using namespace MemberRows;

// The first twelve ids must follow the order of `Setting`, because `accessMember` casts the id
// minus 1 to a setting. That is not the order of the file keys: member 1 is the off power, while
// key 1 is the standby power.
enum Id : std::int32_t {
    powerInputOff = 1,
    powerInputStandby = 2,
    powerInputOperational = 3,
    powerInputSettingUp = 4,
    powerInputWorking = 5,
    powerInputFailed = 6,
    offToStandbyTime = 7,
    standbyToOffTime = 8,
    standbyToOperationalTime = 9,
    operationalToStandbyTime = 10,
    offToOperationalTime = 11,
    operationalToOffTime = 12,
    pauseStartStateRow = 13,
    pauseEndStateRow = 14,
    // The unplanned end state stands before the unplanned start state because the id minus 13
    // indexes `states_`, whose defaults are standby, previous, previous, off. Swapping the two
    // rows would give each the other's list of permitted states.
    unplannedEndStateRow = 15,
    unplannedStartStateRow = 16,
    pausePowerUpEarlyRow = 17,
    unplannedPowerUpEarlyRow = 18,
    totalConsumption = 19,
    offTime = 20,
    offConsumption = 21,
    offPortion = 22,
    standbyTime = 23,
    standbyConsumption = 24,
    standbyPortion = 25,
    operationalTime = 26,
    operationalConsumption = 27,
    operationalPortion = 28,
    workingTime = 29,
    workingConsumption = 30,
    workingPortion = 31,
    setUpTime = 32,
    setUpConsumption = 33,
    setUpPortion = 34,
    failedTime = 35,
    failedConsumption = 36,
    failedPortion = 37,
};
constexpr std::int32_t firstSetting = powerInputOff;
constexpr std::int32_t firstPauseState = pauseStartStateRow;
// Three members per state, time, consumption and portion, in the order of `memberStates`.
constexpr std::int32_t firstStay = offTime;

// A conveyor has no standby, and sets up in no time of its own: these settings are not its.
constexpr Id noConveyorSettings[] = {powerInputStandby,        powerInputSettingUp,
                                     offToStandbyTime,         standbyToOffTime,
                                     standbyToOperationalTime, operationalToStandbyTime};

// Indexed by a member's offset from `offTime` divided by 3. `standbyConsumption` is 24, so its
// offset is 4: 4 / 3 = 1 gives standby, and 4 % 3 = 1 gives the consumption.
constexpr int memberStates[] = {StationEnergy::off,         StationEnergy::standby,
                                StationEnergy::operational, StationEnergy::working,
                                StationEnergy::settingUp,   StationEnergy::failed};

// clang-format off
constinit const MemberRow rows[] = {
    member(powerInputOff, "PowerInputOff", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputOff, "LeistungsaufnahmeAus", german, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputStandby, "PowerInputStandby", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputStandby, "LeistungsaufnahmeStandby", german, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputOperational, "PowerInputOperational", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputOperational, "LeistungsaufnahmeBetriebsbereit", german, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputSettingUp, "PowerInputSettingUp", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputSettingUp, "LeistungsaufnahmeRüstend", german, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputWorking, "PowerInputWorking", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputWorking, "LeistungsaufnahmeArbeitend", german, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputFailed, "PowerInputFailed", english, dtAny).writable().expert().in(categoryEnergy),
    member(powerInputFailed, "LeistungsaufnahmeGestört", german, dtAny).writable().expert().in(categoryEnergy),
    member(offToStandbyTime, "TransitionTimeOffToStandby", english, dtAny).writable().expert().in(categoryEnergy),
    member(offToStandbyTime, "ÜbergangszeitAusNachStandby", german, dtAny).writable().expert().in(categoryEnergy),
    member(standbyToOffTime, "TransitionTimeStandbyToOff", english, dtAny).writable().expert().in(categoryEnergy),
    member(standbyToOffTime, "ÜbergangszeitStandbyNachAus", german, dtAny).writable().expert().in(categoryEnergy),
    member(standbyToOperationalTime, "TransitionTimeStandbyToOperational", english, dtAny).writable().expert().in(categoryEnergy),
    member(standbyToOperationalTime, "ÜbergangszeitStandbyNachBetriebsbereit", german, dtAny).writable().expert().in(categoryEnergy),
    member(operationalToStandbyTime, "TransitionTimeOperationalToStandby", english, dtAny).writable().expert().in(categoryEnergy),
    member(operationalToStandbyTime, "ÜbergangszeitBetriebsbereitNachStandby", german, dtAny).writable().expert().in(categoryEnergy),
    member(offToOperationalTime, "TransitionTimeOffToOperational", english, dtAny).writable().expert().in(categoryEnergy),
    member(offToOperationalTime, "ÜbergangszeitAusNachBetriebsbereit", german, dtAny).writable().expert().in(categoryEnergy),
    member(operationalToOffTime, "TransitionTimeOperationalToOff", english, dtAny).writable().expert().in(categoryEnergy),
    member(operationalToOffTime, "ÜbergangszeitBetriebsbereitNachAus", german, dtAny).writable().expert().in(categoryEnergy),
    member(pauseStartStateRow, "EnergyPauseStartState", english, dtString).observable().writable().expert().in(categoryEnergy),
    member(pauseStartStateRow, "EnergiePausenstartzustand", german, dtString).observable().writable().expert().in(categoryEnergy),
    member(pauseEndStateRow, "EnergyPauseEndState", english, dtString).observable().writable().expert().in(categoryEnergy),
    member(pauseEndStateRow, "EnergiePausenendezustand", german, dtString).observable().writable().expert().in(categoryEnergy),
    member(unplannedEndStateRow, "EnergyUnplannedEndState", english, dtString).observable().writable().expert().in(categoryEnergy),
    member(unplannedEndStateRow, "EnergieUngeplantendezustand", german, dtString).observable().writable().expert().in(categoryEnergy),
    member(unplannedStartStateRow, "EnergyUnplannedStartState", english, dtString).observable().writable().expert().in(categoryEnergy),
    member(unplannedStartStateRow, "EnergieUngeplantstartzustand", german, dtString).observable().writable().expert().in(categoryEnergy),
    member(pausePowerUpEarlyRow, "EnergyPausePowerUpEarly", english, dtBoolean).observable().writable().expert().in(categoryEnergy),
    member(pausePowerUpEarlyRow, "EnergiePauseFrühzeitigHochfahren", german, dtBoolean).observable().writable().expert().in(categoryEnergy),
    member(unplannedPowerUpEarlyRow, "EnergyUnplannedPowerUpEarly", english, dtBoolean).observable().writable().expert().in(categoryEnergy),
    member(unplannedPowerUpEarlyRow, "EnergieUngeplantFrühzeitigHochfahren", german, dtBoolean).observable().writable().expert().in(categoryEnergy),
    member(totalConsumption, "StatEnergyTotalConsumption", english, dtReal).expert().in(categoryEnergy),
    member(totalConsumption, "StatEnergieGesamtVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(offTime, "StatEnergyOffTime", english, dtTime).expert().in(categoryEnergy),
    member(offTime, "StatEnergieAusZeit", german, dtTime).expert().in(categoryEnergy),
    member(offConsumption, "StatEnergyOffConsumption", english, dtReal).expert().in(categoryEnergy),
    member(offConsumption, "StatEnergieAusVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(offPortion, "StatEnergyOffConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(offPortion, "StatEnergieAusVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    member(standbyTime, "StatEnergyStandbyTime", english, dtTime).expert().in(categoryEnergy),
    member(standbyTime, "StatEnergieStandbyZeit", german, dtTime).expert().in(categoryEnergy),
    member(standbyConsumption, "StatEnergyStandbyConsumption", english, dtReal).expert().in(categoryEnergy),
    member(standbyConsumption, "StatEnergieStandbyVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(standbyPortion, "StatEnergyStandbyConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(standbyPortion, "StatEnergieStandbyVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    member(operationalTime, "StatEnergyOperationalTime", english, dtTime).expert().in(categoryEnergy),
    member(operationalTime, "StatEnergieBetriebsbereitZeit", german, dtTime).expert().in(categoryEnergy),
    member(operationalConsumption, "StatEnergyOperationalConsumption", english, dtReal).expert().in(categoryEnergy),
    member(operationalConsumption, "StatEnergieBetriebsbereitVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(operationalPortion, "StatEnergyOperationalConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(operationalPortion, "StatEnergieBetriebsbereitVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    member(workingTime, "StatEnergyWorkingTime", english, dtTime).expert().in(categoryEnergy),
    member(workingTime, "StatEnergieArbeitsZeit", german, dtTime).expert().in(categoryEnergy),
    member(workingConsumption, "StatEnergyWorkingConsumption", english, dtReal).expert().in(categoryEnergy),
    member(workingConsumption, "StatEnergieArbeitsVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(workingPortion, "StatEnergyWorkingConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(workingPortion, "StatEnergieArbeitsVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    member(setUpTime, "StatEnergySetupTime", english, dtTime).expert().in(categoryEnergy),
    member(setUpTime, "StatEnergieRüstZeit", german, dtTime).expert().in(categoryEnergy),
    member(setUpConsumption, "StatEnergySetupConsumption", english, dtReal).expert().in(categoryEnergy),
    member(setUpConsumption, "StatEnergieRüstVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(setUpPortion, "StatEnergySetupConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(setUpPortion, "StatEnergieRüstVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    member(failedTime, "StatEnergyFailTime", english, dtTime).expert().in(categoryEnergy),
    member(failedTime, "StatEnergieStörungsZeit", german, dtTime).expert().in(categoryEnergy),
    member(failedConsumption, "StatEnergyFailConsumption", english, dtReal).expert().in(categoryEnergy),
    member(failedConsumption, "StatEnergieStörungsVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(failedPortion, "StatEnergyFailConsumptionPortion", english, dtReal).expert().in(categoryEnergy),
    member(failedPortion, "StatEnergieStörungsVerbrauchAnteil", german, dtReal).expert().in(categoryEnergy),
    endOfRows(StationEnergy::members),
};
// clang-format on

} // namespace StationEnergyMember

// The English and German names of a member share one id, so a script reaches the same branch of
// `accessMember` in either language.
constinit MemberTable StationEnergy::members("StationEnergy", StationEnergyMember::rows);

namespace {

// Bit layout of `ownBits_`: 0 to 11 are the settings, 12 to 15 the four pause states, 16 and 17
// the two power-up-early flags. The same bit numbers are passed to `followSetting` and
// `copySettingFrom` and returned by `accessMember` in `written`.
constexpr int firstFlagBit =
    static_cast<int>(StationEnergy::settingCount) + StationEnergy::pausePowerUpEarly;
constexpr std::uint32_t notAssignable = 8048;

// The record's state table: a start state lies in 2 to 4, an end state in 1 to 4.
bool isStartState(StationEnergy::PauseSetting which) {
    return which == StationEnergy::pauseStartState || which == StationEnergy::unplannedStartState;
}

// Both ends belong to the range.
bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The names of the energy states operational, standby and off are texts 9605 + code.
constexpr std::uint32_t stateNameBase = 9605;

// The entries of the lists of the states a pause or unplanned time begins in and ends in; it
// may end in the state the station was in before.
constexpr std::uint8_t startStateEntries[] = {StationEnergy::operational, StationEnergy::standby,
                                              StationEnergy::off};
constexpr std::uint8_t endStateEntries[] = {StationEnergy::previous, StationEnergy::operational,
                                            StationEnergy::standby, StationEnergy::off};
// Going back to the previous state is no energy state and has no text of the states; the name
// is ours.
constexpr MemberValueName previousStateName[] = {{"PreviousState", "VorherigerZustand"}};

// The state whose entry in the setting's list has the text; 0 for a text that is no entry or
// names a hidden one.
std::uint8_t stateEntryNamed(StationEnergy::PauseSetting which, const char* text, bool conveyor) {
    // The search runs over the list of the given setting, so the name of the previous state is
    // found for an end state but not for a start state. The comparison is exact, with upper and
    // lower case told apart, against the same text that a read of the member returns. Standby is
    // hidden from a conveyor here, as it has no such state.
    for (std::uint8_t state : StationEnergy::pauseStateEntries(which))
        if (text && !(conveyor && state == StationEnergy::standby) &&
            std::strcmp(text, StationEnergy::stateEntryName(state)) == 0)
            return state;
    return 0;
}

// The number a formula's result counts as: 0 for a result that is no number.
double numberOf(const TransientObject* result) {
    return result && TransientObject::isNumberKind(result->getKind()) ? result->numericValue() : 0;
}

// Gives -1 for a code that has no power input, such as `previous` or 0. Callers test for a
// negative result before they use it as an index, and count the power as 0.
int settingOfPower(int state) {
    switch (state) {
    case StationEnergy::operational:
        return StationEnergy::operationalPower;
    case StationEnergy::standby:
        return StationEnergy::standbyPower;
    case StationEnergy::off:
        return StationEnergy::offPower;
    case StationEnergy::settingUp:
        return StationEnergy::setUpPower;
    case StationEnergy::working:
        return StationEnergy::workingPower;
    case StationEnergy::failed:
        return StationEnergy::failedPower;
    default:
        return -1;
    }
}

} // namespace

// The numbers stand in the order off, standby, operational, setting up, working, failed, and the
// transition times start at 0. A conveyor draws power by default only while working, and its
// pauses and unplanned times begin in operational, because it has no standby to go to.
StationEnergy::StationEnergy(bool conveyor)
    : settings_{0, conveyor ? 0.0 : 0.1, conveyor ? 0.0 : 0.5, conveyor ? 0.0 : 1.0,
                1, conveyor ? 0.0 : 0.5},
      states_{conveyor ? std::uint8_t{operational} : std::uint8_t{standby}, previous, previous,
              conveyor ? std::uint8_t{operational} : std::uint8_t{off}} {}

// The mode decides what the new record owns. Up to 1 it owns nothing and follows the template
// throughout; with 2 it owns all 18 settings (0x3ffff is 18 set bits); with a higher mode it owns
// what the template owns. The statistics, the energy states and the pending event are not taken
// from the template but start at their defaults.
StationEnergy::StationEnergy(const StationEnergy& templateRecord, int mode)
    : settings_(templateRecord.settings_), formulas_(templateRecord.formulas_),
      states_(templateRecord.states_), pauseEndEarly_(templateRecord.pauseEndEarly_),
      shiftEarly_(templateRecord.shiftEarly_), ownBits_(mode <= 1   ? 0
                                                        : mode == 2 ? 0x3ffff
                                                                    : templateRecord.ownBits_) {
    // A formula that is followed stays shared with the template. One that is owned gets its own
    // copy, so that the two records no longer share one formula object and its result.
    for (int i = 0; i < settingCount; ++i)
        if (formulas_[i] && ownsSetting(i))
            formulas_[i] = std::make_shared<Formula>(*formulas_[i]);
}

// Does not run a formula but reads the result it last produced. Use `evaluate` for a value
// computed now for a particular node.
double StationEnergy::setting(Setting which) const {
    Formula* formula = formulas_[which].get();
    return formula ? numberOf(&formula->resultValue()) : settings_[which];
}

// Dropping the formula is what makes the number count, since a formula wins over `settings_`
// wherever both are present.
void StationEnergy::setSetting(Setting which, double value) {
    settings_[which] = value;
    formulas_[which].reset();
    ownBits_ |= 1u << which;
}

// The text is compiled before anything is stored. When it fails, the old number or formula and the
// own bit stay as they were, and the caller gets false.
bool StationEnergy::setFormula(Setting which, const char* text) {
    auto formula = std::make_shared<Formula>(text, TransientObject::kindNone);
    formula->compile();
    if (!formula->isCompiled())
        return false;
    formulas_[which] = std::move(formula);
    ownBits_ |= 1u << which;
    return true;
}

// Without a formula or without a node there is nothing to run, so this falls back on the stored
// number or the last result.
double StationEnergy::evaluate(Setting which, NwObj* node) {
    Formula* formula = formulas_[which].get();
    if (!formula || !node)
        return setting(which);
    return numberOf(Formula::evaluate(*formula, node->location(), node, nullptr));
}

// The power to charge for a stay that is under way or ending. A formula counts with its last
// result, the one computed when the state was entered, so a value that changes during the stay
// doesn't reprice time already spent. A void result means the formula has not run yet, for
// instance after a new one was assigned or read from a file, and it is then run once here.
double StationEnergy::stayPower(int state, NwObj* node) {
    const int which = settingOfPower(state);
    if (which < 0)
        return 0;
    Formula* formula = formulas_[which].get();
    if (formula && formula->resultValue().getKind() == TransientObject::kindVoid)
        return evaluate(static_cast<Setting>(which), node);
    return setting(static_cast<Setting>(which));
}

// The lists are constants with static storage, so the returned span remains valid and callers need
// not copy it.
std::span<const std::uint8_t> StationEnergy::pauseStateEntries(PauseSetting which) {
    if (isStartState(which))
        return startStateEntries;
    return endStateEntries;
}

// A code outside `previous` to `off` gives an empty text. Operational, code 2, is text 9605 + 2 =
// 9607.
const char* StationEnergy::stateEntryName(std::uint8_t state) {
    if (state == previous)
        return MemberValueNames::nameOf(previousStateName, 1);
    return inRange(state, operational, off) ? loadResourceStringAsUtf8(stateNameBase + state) : "";
}

// The state is stored unchecked, so the caller must pass one from the setting's list, as
// `accessMember` does by taking it from `stateEntryNamed`.
void StationEnergy::setPauseState(PauseSetting which, std::uint8_t state) {
    states_[which] = state;
    ownBits_ |= 1u << (static_cast<int>(settingCount) + which);
}

// Takes one of the two flag settings; whatever is not `pausePowerUpEarly` is treated as the flag
// for unplanned times. The own bit is 16 or 17.
void StationEnergy::setPowerUpEarly(PauseSetting which, bool on) {
    (which == pausePowerUpEarly ? pauseEndEarly_ : shiftEarly_) = on;
    ownBits_ |= 1u << (static_cast<int>(settingCount) + which);
}

// Takes over the origin's value for one bit and marks the setting as followed. The formula pointer
// is shared and not copied, and a null pointer replaces a formula held here, so number and formula
// always move together. The origin's own bits play no part.
void StationEnergy::followSetting(int bit, const StationEnergy& origin) {
    if (bit < settingCount) {
        settings_[bit] = origin.settings_[bit];
        formulas_[bit] = origin.formulas_[bit];
    } else {
        const auto which = static_cast<PauseSetting>(bit - settingCount);
        if (which < pausePowerUpEarly)
            states_[which] = origin.states_[which];
        else
            (which == pausePowerUpEarly ? pauseEndEarly_ : shiftEarly_) =
                origin.powerUpEarly(which);
    }
    ownBits_ &= ~(1u << bit);
}

// Uses `followSetting` to transfer the value, then undoes the two effects that make it a followed
// one: the shared formula is replaced by a copy, and the own bit, just cleared, is set again.
void StationEnergy::copySettingFrom(int bit, const StationEnergy& other) {
    followSetting(bit, other);
    if (bit < settingCount && formulas_[bit])
        formulas_[bit] = std::make_shared<Formula>(*formulas_[bit]);
    ownBits_ |= 1u << bit;
}

// Turns the record into one fit for a conveyor. Going through `setSetting` also removes formulas
// and makes the six settings own, so a later update from an origin can tell that they are not
// followed. The states are replaced in place and their own bits stay as they are.
void StationEnergy::dropStandby() {
    for (Setting which : {standbyPower, setUpPower, offToStandby, standbyToOff,
                          standbyToOperational, operationalToStandby})
        setSetting(which, 0);
    for (std::uint8_t& state : states_)
        if (state == standby)
            state = operational;
}

// Indexed directly by the bit, so the list must keep the order of the six power settings, which
// start at bit 0. A transition time, a pause state or a flag has no state and gives 0.
int StationEnergy::stateOfSetting(int bit) {
    constexpr int states[] = {off, standby, operational, settingUp, working, failed};
    return bit >= offPower && bit <= failedPower ? states[bit] : 0;
}

bool StationEnergy::powerUpEarly(PauseSetting which) const {
    return which == pausePowerUpEarly ? pauseEndEarly_ : shiftEarly_;
}

// Runs the formula for the node, unlike `stayPower`, which prefers the last result.
double StationEnergy::powerOf(int state, NwObj* node) {
    const int which = settingOfPower(state);
    return which < 0 ? 0 : evaluate(static_cast<Setting>(which), node);
}

// A pair that is not in the table takes no time. This covers a change to the same state as well as
// one that involves working, setting up or failed.
double StationEnergy::transitionTime(int from, int to, NwObj* node) {
    struct Transition {
        int from;
        int to;
        Setting time;
    };
    static constexpr Transition transitions[] = {
        {operational, standby, operationalToStandby},
        {operational, off, operationalToOff},
        {standby, off, standbyToOff},
        {standby, operational, standbyToOperational},
        {off, standby, offToStandby},
        {off, operational, offToOperational},
    };
    for (const Transition& t : transitions)
        if (t.from == from && t.to == to)
            return evaluate(t.time, node);
    return 0;
}

// Forgets what was booked and starts a stay in the given state at `now`. A state outside the six
// energy states leaves all stays closed, while the total still counts from `now`.
void StationEnergy::restartStatistics(double now, int state, NwObj* node) {
    begin_ = now;
    total_ = 0;
    stays_ = {};
    if (inRange(state, operational, failed)) {
        stays_[state - operational].begin = now;
        // The return value is not needed. The call is made to run the formula at the start of the
        // stay, so that `stayPower` later finds the result of this moment.
        powerOf(state, node);
    }
}

// Closes the time since the last booking in state `from` and opens a stay in `to`. Passing the
// same state twice brings the figures up to date without a change of state. Booking again at the
// same time adds nothing, because the elapsed time is then 0.
void StationEnergy::book(int from, int to, double now, NwObj* node) {
    const double power = stayPower(from, node);
    // A negative `begin_` means that counting has not started, so the first booking just sets the
    // start. Example: from 100 to 7300 at a power of 0.5 the total grows by 7200 * 0.5 / 3600 = 1.
    if (begin_ >= 0)
        total_ += (now - begin_) * power / 3600;
    begin_ = now;
    if (inRange(from, operational, failed)) {
        Stay& stay = stays_[from - operational];
        // A stay keeps its own begin, apart from that of the total. If it is negative, the state
        // was not opened by a booking or restart, and no time is credited to it.
        if (stay.begin >= 0) {
            stay.time += now - stay.begin;
            stay.consumption += (now - stay.begin) * power / 3600;
        }
        // Marks the stay as closed. When `to` equals `from`, the next block opens it again at
        // `now`.
        stay.begin = -1;
    }
    if (inRange(to, operational, failed)) {
        stays_[to - operational].begin = now;
        // The formula runs only when the state really changes. A booking within a stay, such as
        // one caused by reading a statistic, must not alter the power that the rest of the stay is
        // charged at.
        if (node && to != from)
            powerOf(to, node);
    }
}

// The state must lie between `operational` and `failed`. It is not checked, and any other code
// would index outside the array.
const StationEnergy::Stay& StationEnergy::stayIn(int state) const {
    return stays_[state - operational];
}

// A fraction and not a percentage: 2 of a total of 8 gives 0.25. The test keeps a total of 0 from
// becoming a divisor.
double StationEnergy::consumptionPortion(int state) const {
    return total_ > 0 ? stayIn(state).consumption / total_ : 0;
}

// Writes the own settings and those statistics that differ from the defaults which `readFrom` sets
// before it reads. Followed settings are left out, so they come back without their own bit. The
// defaults in the two methods must agree, or a value left out here would come back changed.
void StationEnergy::writeTo(ObjFileWriter& writer) const {
    using namespace StationEnergyKey;
    auto key = [&](std::int32_t id) { writer.writeKeyword(keywords.byId(id).keyword); };
    auto writeReal = [&](std::int32_t id, double value) {
        key(id);
        writer.writeSpacedDouble(value);
    };
    writer.beginBlock(keywords.getName());
    for (int i = 0; i < settingCount; ++i) {
        const Setting which = settingOfKey[i];
        if (!ownsSetting(which))
            continue;
        // A formula is saved as its text in string form, and a number as a double. `readFrom`
        // tells them apart by whether a string follows the keyword.
        if (const Formula* formula = formulas_[which].get()) {
            key(firstSetting + i);
            writer.writeString(formula->text());
        } else {
            writeReal(firstSetting + i, settings_[which]);
        }
    }
    // The index serves three numberings at once: the bit 12 + i, the key 13 + i and the element i
    // of `states_`.
    for (int i = 0; i < 4; ++i)
        if (ownsSetting(settingCount + i)) {
            key(firstPauseState + i);
            writer.writeSpacedInt(states_[i]);
        }
    const bool flags[] = {pauseEndEarly_, shiftEarly_};
    for (int i = 0; i < 2; ++i)
        if (ownsSetting(firstFlagBit + i)) {
            key(StationEnergyKey::pauseEndEarly + i);
            writer.writeBool(flags[i]);
        }
    // The event is saved as a reference by its identity. On reading, the number goes to
    // `savedTransitionEvent_` and `transitionEvent_` itself is not set there.
    if (transitionEvent_) {
        key(nextPowerUpDownEv);
        writer.writeObjectRef(transitionEvent_->savedIdentity());
    }
    if (oldEnergyState_ != operational) {
        key(StationEnergyKey::oldEnergyState);
        writer.writeSpacedInt(oldEnergyState_);
    }
    if (previousEnergyState_ != operational) {
        key(StationEnergyKey::previousEnergyState);
        writer.writeSpacedInt(previousEnergyState_);
    }
    if (begin_ != -1)
        writeReal(statEnergyBegin, begin_);
    if (total_ != 0)
        writeReal(statEnergyConsumption, total_);
    // Standby is the second saved state, so i = 1 and its time, consumption and begin get the keys
    // 27, 28 and 29.
    for (int i = 0; i < 6; ++i) {
        const Stay& stay = stayIn(savedStates[i]);
        if (stay.time != 0)
            writeReal(firstStay + 3 * i, stay.time);
        if (stay.consumption != 0)
            writeReal(firstStay + 3 * i + 1, stay.consumption);
        if (stay.begin != -1)
            writeReal(firstStay + 3 * i + 2, stay.begin);
    }
    writer.endBlock();
}

// Returns true when a state read from the file had to be repaired, not when reading succeeded.
// Keywords may come in any order, and one that is absent leaves the default set at the top.
bool StationEnergy::readFrom(ObjFileReader& reader) {
    using namespace StationEnergyKey;
    // These defaults hold for whatever the file doesn't mention, and they differ from those of a
    // newly built record: here the power inputs other than off are 1.
    settings_ = {0, 1, 1, 1, 1, 1};
    formulas_ = {};
    states_ = {standby, previous, previous, off};
    pauseEndEarly_ = shiftEarly_ = true;
    oldEnergyState_ = previousEnergyState_ = operational;
    ownBits_ = 0;
    begin_ = -1;
    total_ = 0;
    stays_ = {};
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // An unknown keyword is passed over before `consumeKeyword` is called, so `skipUnknown`
        // deals with both the keyword and what follows it.
        if (id == 0) {
            KeywordTable::skipUnknown(reader);
            continue;
        }
        reader.consumeKeyword();
        // Tested first because the branches below split the remaining ids by ascending limits, and
        // the last one takes whatever is left to be a field of a stay.
        if (id == nextPowerUpDownEv) {
            savedTransitionEvent_ = reader.readHex64();
        } else if (id < firstPauseState) {
            // The file order is translated here: key 6, `offConsumption`, becomes `offPower`.
            const Setting which = settingOfKey[id - firstSetting];
            if (const char* text = reader.readOptionalString()) {
                // Kept as read even when it does not compile: nothing of the file is lost.
                formulas_[which] = std::make_shared<Formula>(text, TransientObject::kindNone);
                formulas_[which]->compile();
                ownBits_ |= 1u << which;
            } else {
                setSetting(which, reader.readDouble());
            }
        } else if (id < StationEnergyKey::pauseEndEarly) {
            // Kept wide until checked: a byte would wrap a large number into the range.
            const int value = reader.readInt();
            // A number that fits no byte becomes 0, which no setting permits, so `repairStates`
            // replaces it. Without this, 258 would wrap to 2 and pass as operational.
            states_[id - firstPauseState] =
                static_cast<std::uint8_t>(inRange(value, 0, 255) ? value : 0);
            ownBits_ |= 1u << (settingCount + id - firstPauseState);
        } else if (id <= StationEnergyKey::shiftEarly) {
            (id == StationEnergyKey::pauseEndEarly ? pauseEndEarly_ : shiftEarly_) =
                reader.readBool();
            ownBits_ |= 1u << (firstFlagBit + id - StationEnergyKey::pauseEndEarly);
        } else if (id == StationEnergyKey::oldEnergyState ||
                   id == StationEnergyKey::previousEnergyState) {
            const int value = reader.readInt();
            (id == StationEnergyKey::oldEnergyState ? oldEnergyState_ : previousEnergyState_) =
                static_cast<std::uint8_t>(inRange(value, 0, 255) ? value : 0);
        } else if (id == statEnergyBegin) {
            begin_ = reader.readDouble();
        } else if (id == statEnergyConsumption) {
            total_ = reader.readDouble();
        } else {
            // The inverse of the key arithmetic in `writeTo`: key 28 has index 4, so 4 / 3 = 1
            // selects standby and 4 % 3 = 1 its consumption.
            const int index = id - firstStay;
            Stay& stay = stays_[savedStates[index / 3] - operational];
            double* fields[] = {&stay.time, &stay.consumption, &stay.begin};
            *fields[index % 3] = reader.readDouble();
        }
    }
    return repairStates();
}

// Puts a default in place of each state code that lies outside its permitted range and reports
// whether it changed anything. Own bits are left alone, so a repaired setting is still saved if it
// was own.
bool StationEnergy::repairStates() {
    const StationEnergy fresh;
    bool repaired = false;
    for (int i = 0; i < 4; ++i) {
        // `previous` is permitted for an end state but not for a start state, where there is
        // nothing to go back to.
        const bool valid = isStartState(static_cast<PauseSetting>(i))
                               ? inRange(states_[i], operational, off)
                               : inRange(states_[i], previous, off);
        if (!valid) {
            states_[i] = fresh.states_[i];
            repaired = true;
        }
    }
    // The two remembered states have different ranges: the old one must be operational, standby or
    // off, while the previous one may also be working, setting up or failed.
    if (!inRange(oldEnergyState_, operational, off)) {
        oldEnergyState_ = operational;
        repaired = true;
    }
    if (!inRange(previousEnergyState_, operational, failed)) {
        previousEnergyState_ = operational;
        repaired = true;
    }
    return repaired;
}

// Serves one read or assignment. The callback returns true once it has dealt with the id, also
// when the outcome is an error put into the result. After an assignment `written` holds the own
// bit of the setting that was stored, and it stays -1 after a read, an error or an unchanged pause
// state.
bool StationEnergy::accessMember(MemberAccess& request, int currentState,
                                 const EventCtl* controller, NwObj* node, bool conveyor,
                                 int& written) {
    using namespace StationEnergyMember;
    written = -1;
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            const bool write = request.mode == MemberAccess::assignment;
            // The statistics and a power input that changes count what was drawn up to now.
            auto bookUpToNow = [&] {
                // Without a controller there is no current time, so nothing is booked and a
                // statistic shows the figures as of the last booking.
                if (controller)
                    book(currentState, currentState, controller->absoluteTime(), node);
            };
            // Placed before the distinction between read and write, so a conveyor gets the error
            // for both. The statistics are not in this list and remain readable.
            if (conveyor && std::find(std::begin(noConveyorSettings), std::end(noConveyorSettings),
                                      id) != std::end(noConveyorSettings)) {
                result.setErrorId(TolvaneObject::notSupportedMessage);
                return true;
            }
            if (id < StationEnergyMember::firstPauseState) {
                const auto which = static_cast<Setting>(id - StationEnergyMember::firstSetting);
                const std::uint8_t kind = request.assigned ? request.assigned->getKind() : 0;
                // A read returns what was entered and not what it evaluates to: the text of a
                // formula, otherwise a time for the transitions and a real for the power inputs.
                if (!write) {
                    if (const Formula* formula = formulas_[which].get())
                        result.setString(formula->text());
                    else if (which >= offToStandby)
                        result.setTime(settings_[which]);
                    else
                        result.setNumber(TransientObject::kindReal, settings_[which]);
                    request.ownership = ownsSetting(which) ? 1 : 0;
                    return true;
                }
                // Rejected before anything is booked or stored, so a wrong type leaves the record
                // untouched.
                if (!TransientObject::isNumberKind(kind) && kind != TransientObject::kindString) {
                    result.setErrorId(notAssignable);
                    return true;
                }
                // Must come before the change, so that the time already spent is charged at the
                // old power. If the input was 1 for an hour and is now set to 3, that hour still
                // counts as 1. Transition times don't enter the consumption and need no booking.
                if (which < offToStandby)
                    bookUpToNow();
                if (kind != TransientObject::kindString)
                    setSetting(which, request.assigned->numericValue());
                else if (!setFormula(which, request.assigned->getString())) {
                    result.setErrorId(Formula::syntaxErrorMessage);
                    return true;
                }
                written = which;
                return true;
            }
            if (id < pausePowerUpEarlyRow) {
                const auto which = static_cast<PauseSetting>(id - firstPauseState);
                const int bit = static_cast<int>(settingCount) + which;
                if (!write) {
                    result.setString(StationEnergy::stateEntryName(states_[which]));
                    request.ownership = ownsSetting(bit) ? 1 : 0;
                    return true;
                }
                // A value that is not a string, an unknown name and a hidden entry all end up as
                // 0, which is no state, and give the same out-of-range error.
                const std::uint8_t state =
                    request.assigned->getKind() == TransientObject::kindString
                        ? stateEntryNamed(which, request.assigned->getString(), conveyor)
                        : 0;
                if (state == 0)
                    result.setErrorId(CommonMessages::outOfRange);
                else if (state != states_[which]) {
                    // Reached only for a different state. Assigning the one already in force
                    // neither sets the own bit nor reports a write, so a followed state stays
                    // followed.
                    setPauseState(which, state);
                    written = bit;
                }
                return true;
            }
            if (id == pausePowerUpEarlyRow || id == unplannedPowerUpEarlyRow) {
                bool& flag = id == pausePowerUpEarlyRow ? pauseEndEarly_ : shiftEarly_;
                const int bit = firstFlagBit + id - pausePowerUpEarlyRow;
                if (write) {
                    // In contrast to the pause states, an assignment makes the flag own and
                    // reports it even when its value stays the same.
                    flag = request.assigned->getBoolean();
                    ownBits_ |= 1u << bit;
                    written = bit;
                } else {
                    result.setBoolean(flag);
                    request.ownership = ownsSetting(bit) ? 1 : 0;
                }
                return true;
            }
            if (id < StationEnergyMember::totalConsumption)
                return false;
            // Adds the running stay, so a read in the middle of it is up to date. In standby since
            // 100 at a power of 0.1, a read at 3700 finds 3600 more time and 0.1 more consumption.
            // This changes the record, although the script merely reads.
            bookUpToNow();
            if (id == StationEnergyMember::totalConsumption) {
                result.setNumber(TransientObject::kindReal, total_);
                return true;
            }
            // Ids from 20 on are split by 3 into state and field, with the portion as the third
            // field. The portion is derived from the figures just booked and is not stored.
            const int index = id - StationEnergyMember::firstStay;
            const int state = memberStates[index / 3];
            switch (index % 3) {
            case 0:
                result.setTime(stayIn(state).time);
                break;
            case 1:
                result.setNumber(TransientObject::kindReal, stayIn(state).consumption);
                break;
            default:
                result.setNumber(TransientObject::kindReal, consumptionPortion(state));
                break;
            }
            return true;
        },
        [] { return false; });
}
