// A station takes over member values from another station or along its origins.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"

#include <vector>

namespace {

// The failure members copied with the failures: FailStart, FailStop, FailDuration,
// FailInterval, Availability and MTTR.
constexpr std::int32_t firstCopiedFailureMember = 4;
// The range includes both ends, so the loop in copyMemberValuesFrom takes ids 4 to 9, six members.
constexpr std::int32_t lastCopiedFailureMember = 9;

// Pairs the accessor of a time with the check a value must pass before this station takes it. The
// accessor serves both to read the other station's time and to write this one's.
struct TimeCheck {
    DistributedTime& (MatCarrier::*time)();
    bool (MatCarrier::*check)(const DistributedTime&, std::uint32_t&);
};

constexpr TimeCheck timeChecks[] = {
    {&MatCarrier::procTime, &MatCarrier::checkProcTime},
    {&MatCarrier::prepTime, &MatCarrier::checkPrepTime},
    {&MatCarrier::cycleTime, &MatCarrier::checkCycleTime},
    {&MatCarrier::relaxTime, &MatCarrier::checkRelaxTime},
};

// Either station may lack an exit strategy; then nothing is copied. The ids collected in
// dataMembers stay local and decide only whether the data has to be taken over too.
void takeExitStrategy(MatCarrierSelection* mine, const MatCarrierSelection* theirs) {
    if (!mine || !theirs)
        return;
    std::vector<std::int32_t> dataMembers;
    mine->copyMemberValuesFrom(*theirs, dataMembers, true);
    if (!dataMembers.empty())
        mine->takeDataFrom(*theirs);
}

} // namespace

// With fromSource the values come straight from the source station; without it they come from the
// origins between this station and the source, the source itself excluded. What is dealt with here
// is taken out of members in both cases, even if no station or origin was found.
void MatCarrier::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (fromSource) {
        if (MatCarrier* other = carrierOf(source); other && other != this) {
            for (const TimeCheck& row : timeChecks) {
                std::uint32_t error = 0;
                // A time that fails its check stays as it was and its error number is dropped; the
                // remaining times are still tried.
                if ((this->*row.check)((other->*row.time)(), error))
                    (this->*row.time)().assignUnlessSame((other->*row.time)());
            }
            // The switch goes first, so that the test of energy_ sees whether this station has a
            // record afterwards.
            setEnergy(other->energyOn(), true);
            if (energy_ && other->energy_)
                copyEnergySettings([&](int) { return other->energy_.get(); }, true);
            takeExitStrategy(exitStrategy_.get(), other->exitStrategy());
            failures_.copyValuesFrom(other->failures());
        }
    } else {
        // The origins of this station's class up to the source, nearest first.
        MatCarrier* farthest = nullptr;
        // With the origins A, B and then the source, the loop visits A and B and farthest ends as
        // B. If the source is the direct origin, farthest stays null and nothing is inherited.
        for (MatCarrier* above = originCarrier(); above && &above->node() != source;
             above = above->originCarrier()) {
            for (const TimeCheck& row : timeChecks) {
                DistributedTime& mine = (this->*row.time)();
                DistributedTime& theirs = (above->*row.time)();
                if (!mine.ownsGenerator() && theirs.ownsGenerator())
                    mine.assign(theirs);
            }
            farthest = above;
        }
        if (farthest) {
            if (!owns(ownEnergy))
                setEnergy(farthest->energyOn(), true);
            // Each setting this record follows comes from the nearest origin that holds it.
            if (energy_)
                copyEnergySettings(
                    [&](int bit) -> const StationEnergy* {
                        // Null tells copyEnergySettings to leave this setting alone.
                        if (energy_->ownsSetting(bit))
                            return nullptr;
                        for (MatCarrier* above = originCarrier(); above && &above->node() != source;
                             above = above->originCarrier())
                            if (above->energy_ && above->energy_->ownsSetting(bit))
                                return above->energy_.get();
                        return nullptr;
                    },
                    false);
            takeExitStrategy(exitStrategy_.get(), farthest->exitStrategy());
            failures_.inheritFrom(farthest->failures(), false);
        }
    }
    shiftLink_.reconcileWith(source, members, fromSource);
    for (std::int32_t id :
         {MatCarrierMember::procTime, MatCarrierMember::setupTime, MatCarrierMember::setUpAlways,
          MatCarrierMember::recoveryTime, MatCarrierMember::cycleTime,
          MatCarrierMember::energyActive, MatCarrierMember::energyCurrentState,
          MatCarrierMember::energyTargetState})
        members.removeById(MatCarrier::members, id);
    for (std::int32_t id = firstCopiedFailureMember; id <= lastCopiedFailureMember; ++id)
        members.removeById(FailureManager::members, id);
    // The energy settings, states and flags: members 1 to 18 of the record.
    for (std::int32_t id = 1; id <= StationEnergy::ownBitCount; ++id)
        members.removeById(StationEnergy::members, id);
}

// Needs an energy record, which both callers test for. It works in three passes: book, copy, then
// announce.
void MatCarrier::copyEnergySettings(
    const std::function<const StationEnergy*(int bit)>& sourceOfSetting, bool fromOther) {
    // The time up to now must be booked with the old settings before any of them changes.
    bookEnergyState(eventController());
    std::uint32_t copied = 0;
    for (int bit = 0; bit < StationEnergy::ownBitCount; ++bit)
        if (const StationEnergy* from = sourceOfSetting(bit)) {
            energy_->copySettingFrom(bit, *from);
            copied |= 1u << bit;
        }
    // Another kind of station may have standby; a conveyor line has none.
    if (const ProdElement* element = getElement(); fromOther && element && element->isLine())
        energy_->dropStandby();
    // Announced only after the last copy, because energySettingChanged hands the values on to
    // derived stations. With bits 0 and 3 copied, the mask is 9 and two changes are announced.
    for (int bit = 0; bit < StationEnergy::ownBitCount; ++bit)
        if (copied & (1u << bit))
            energySettingChanged(bit);
}
