// What a station with energy switched on keeps of it: the power it draws in each energy state,
// the transition times between operational, standby and off, the states to take at the begin
// and end of pauses and unplanned time, and the time and consumption booked per state. Power
// inputs are in kW, times in seconds, consumptions in kWh.
//
// A setting is a number or a formula evaluated at the station's node. A record owns the
// formulas of its own settings; a setting that follows the origin shares the origin's formula.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class EventCtl;
class EventRecord;
class Formula;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
struct MemberAccess;

class KORVANT_CORE_API StationEnergy {
public:
    // The energy state codes of a station.
    enum State : std::uint8_t {
        previous = 1,
        operational = 2,
        standby = 3,
        off = 4,
        settingUp = 5,
        working = 6,
        failed = 7,
    };
    // The twelve settings in record order: six power inputs, six transition times.
    enum Setting : int {
        offPower,
        standbyPower,
        operationalPower,
        setUpPower,
        workingPower,
        failedPower,
        offToStandby,
        standbyToOff,
        standbyToOperational,
        operationalToStandby,
        offToOperational,
        operationalToOff,
        settingCount,
    };
    // The four pause states and the two power-up-early flags, each with an own-bit after the
    // twelve settings'.
    enum PauseSetting : int {
        pauseStartState,
        pauseEndState,
        unplannedEndState,
        unplannedStartState,
        pausePowerUpEarly,
        unplannedPowerUpEarly,
        pauseSettingCount,
    };

    struct Stay {
        // -1: not in the state.
        double begin = -1;
        double time = 0;
        double consumption = 0;
    };

    static MemberTable members;
    static KeywordTable keywords;

    // A new record with the defaults of a station, or of a conveyor.
    explicit StationEnergy(bool conveyor = false);
    // For a derived carrier: the settings follow the template's (no own-bits) with modes 0 and
    // 1, are all own with mode 2 and keep the template's marks otherwise; the statistics start
    // empty.
    StationEnergy(const StationEnergy& templateRecord, int mode);

    // The number of a setting, or the last result of its formula (0 when that is no number).
    double setting(Setting which) const;
    void setSetting(Setting which, double value);
    // Null while the setting is a number.
    const Formula* formulaOf(Setting which) const { return formulas_[which].get(); }
    // The setting becomes an own formula of the text; a text that does not compile changes
    // nothing and answers false.
    bool setFormula(Setting which, const char* text);
    std::uint8_t pauseState(PauseSetting which) const { return states_[which]; }
    bool powerUpEarly(PauseSetting which) const;
    std::uint8_t lastStableState() const { return oldEnergyState_; }
    std::uint8_t targetState() const { return previousEnergyState_; }
    void setLastStableState(std::uint8_t state) { oldEnergyState_ = state; }
    void setTargetState(std::uint8_t state) { previousEnergyState_ = state; }
    bool ownsSetting(int bit) const { return (ownBits_ & (1u << bit)) != 0; }
    // The setting of the own-bit (a setting, then a pause state or flag) takes the other
    // record's value and still follows it.
    void followSetting(int bit, const StationEnergy& origin);
    // The setting of the own-bit takes the other record's value as its own: a formula is
    // copied.
    void copySettingFrom(int bit, const StationEnergy& other);
    // A conveyor line has no standby: its standby and set-up power inputs and the transition
    // times to and from standby become 0, and a pause or unplanned state standby becomes
    // operational.
    void dropStandby();
    // The twelve settings, then the four pause states and two flags.
    static constexpr int ownBitCount = int(settingCount) + int(pauseSettingCount);
    // The energy state whose power input the own-bit's setting is; 0 for another setting.
    static int stateOfSetting(int bit);
    void setPauseState(PauseSetting which, std::uint8_t state);
    void setPowerUpEarly(PauseSetting which, bool on);
    // The states a pause or unplanned time may begin in (operational, standby, off) or end in
    // (the state before it as well), in the order their lists offer them; a conveyor line
    // offers no standby.
    static std::span<const std::uint8_t> pauseStateEntries(PauseSetting which);
    // The name of such an entry: the texts of operational, standby and off, "PreviousState"
    // for the state before; empty for another state.
    static const char* stateEntryName(std::uint8_t state);
    // The pending transition or early power-up event, at most one; the carrier keeps it.
    EventRecord*& transitionEvent() { return transitionEvent_; }
    // The saved number of the pending event read, until relocation.
    std::uint64_t savedTransitionEvent() const { return savedTransitionEvent_; }

    // The power input of an energy state 2 to 7; 0 for any other code. A formula is evaluated
    // at the node when one is given, else its last result counts.
    double powerOf(int state, NwObj* node = nullptr);
    // Between two of the states 2, 3 and 4; 0 for any other pair. A formula is evaluated each
    // time at the node.
    double transitionTime(int from, int to, NwObj* node = nullptr);
    // The energy statistics start now in the state; its formula is evaluated at the node.
    void restartStatistics(double now, int state, NwObj* node = nullptr);
    // A change of energy state at now: the stay in `from` ends and the one in `to` begins, and
    // what `from` drew since the last booking is added. `from` = `to` books up to now. With a
    // node the formula of `to` is evaluated, so that its result holds for the stay beginning.
    void book(int from, int to, double now, NwObj* node = nullptr);
    // Booked up to the last booking: a state's stay (2 to 7), or the total for another code.
    const Stay& stayIn(int state) const;
    double totalConsumption() const { return total_; }
    // The state's share of the total consumption; 0 while nothing was consumed.
    double consumptionPortion(int state) const;

    // The "energy" block: the own settings and the run state that differs from a new record's.
    void writeTo(ObjFileWriter& writer) const;
    // After the consumed "energy" and "{": keys up to "}". A state read out of its range takes
    // the new record's value; answers whether one did.
    bool readFrom(ObjFileReader& reader);

    // The energy members: settings, pause states and the statistics (booked up to now first,
    // at the carrier's state). A setting written gives its own-bit in `written`, else -1. A
    // conveyor's lists of pause states offer no standby.
    bool accessMember(MemberAccess& request, int currentState, const EventCtl* controller,
                      NwObj* node, bool conveyor, int& written);

private:
    // Repairs the pause states and the last stable and target states that lie outside their
    // ranges; answers whether one did.
    bool repairStates();
    // The setting's value at the node: a formula is evaluated (its last result while it runs
    // already); a result that is no number counts as 0.
    double evaluate(Setting which, NwObj* node);
    // The power drawn during a stay of the state: the result its formula gave when the stay
    // began, evaluated at the node only when it has none (a formula read from a file).
    double stayPower(int state, NwObj* node);

    std::array<double, settingCount> settings_{};
    // Null for a setting that is a number.
    std::array<std::shared_ptr<Formula>, settingCount> formulas_{};
    std::array<std::uint8_t, 4> states_{};
    bool pauseEndEarly_ = true;
    bool shiftEarly_ = true;
    std::uint8_t oldEnergyState_ = operational;
    std::uint8_t previousEnergyState_ = operational;
    // Bits 0-11 the settings, 12-17 the pause states and flags.
    std::uint32_t ownBits_ = 0x3ffff;
    EventRecord* transitionEvent_ = nullptr;
    std::uint64_t savedTransitionEvent_ = 0;
    double begin_ = -1;
    double total_ = 0;
    // By energy state 2 to 7.
    std::array<Stay, 6> stays_{};
};
