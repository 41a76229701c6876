// The station's settings as the method language reads and writes them: the four times, the
// capacity and the switches kept as flags. A write makes the setting the station's own and
// reaches the derived stations that follow it; a refused write changes nothing and says why.
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/RecoveryTimeModes.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>

namespace {

constexpr std::uint32_t namedSettingNotAssignable = 8049;
constexpr std::uint32_t machineSetsUpOnlyWhenEmpty = 8803;

// The modes of the set-up after a number of parts, by value.
constexpr MemberValueName setUpAfterPartsModeNames[] = {{"BeforeProcessing", "VorBearbeitung"},
                                                        {"AfterProcessing", "NachBearbeitung"}};
constexpr std::int32_t beforeProcessing = 1;
constexpr std::int32_t afterProcessing = 2;

const char* resourceTypeName(std::uint8_t type) {
    for (const ResourceTypes::Row& name : ResourceTypes::rows())
        if (name.type == type)
            return modelLanguage == memberGerman ? name.german : name.english;
    return "";
}

std::uint8_t resourceTypeNamed(const char* text) {
    for (const ResourceTypes::Row& name : ResourceTypes::rows())
        if (text && (compareNamesNoCase(text, name.english) == 0 ||
                     compareNamesNoCase(text, name.german) == 0))
            return name.type;
    return 0;
}

std::uint8_t recoveryModeNamed(const char* text) {
    for (const RecoveryTimeModes::Row& row : RecoveryTimeModes::rows())
        if (text && (compareNamesNoCase(text, row.english) == 0 ||
                     compareNamesNoCase(text, row.german) == 0))
            return static_cast<std::uint8_t>(row.mode);
    return 0;
}

struct TimeRow {
    std::int32_t id;
    const MatCarrChangeFunctor& change;
    bool onlyWhenActive;
};

const TimeRow timeRows[] = {
    {MatCarrierMember::procTime, MatCarrChangeFunctor::procTime, true},
    {MatCarrierMember::setupTime, MatCarrChangeFunctor::prepTime, true},
    {MatCarrierMember::recoveryTime, MatCarrChangeFunctor::relaxTime, false},
    {MatCarrierMember::cycleTime, MatCarrChangeFunctor::cycleTime, false},
};

struct SwitchRow {
    std::int32_t id;
    MatCarrier::FlagSetting setting;
    std::uint32_t refusal;
};

constexpr SwitchRow switchRows[] = {
    {MatCarrierMember::accumulating, MatCarrier::FlagSetting::accumulating,
     MatCarrier::cannotChangeAccumulationMessage},
    {MatCarrierMember::automaticSetup, MatCarrier::FlagSetting::automaticSetUp, 0},
    {MatCarrierMember::setupOnlyWhenEmpty, MatCarrier::FlagSetting::setUpOnlyWhenEmpty, 0},
    {MatCarrierMember::setupForType, MatCarrier::FlagSetting::setUpForType, 0},
    {MatCarrierMember::entranceLocked, MatCarrier::FlagSetting::entranceLocked, 0},
    {MatCarrierMember::exitLocked, MatCarrier::FlagSetting::exitLocked, 0},
    {MatCarrierMember::entranceCtrlFront, MatCarrier::FlagSetting::entryBeginTrigger, 0},
    {MatCarrierMember::entranceCtrlRear, MatCarrier::FlagSetting::entryEndTrigger, 0},
    {MatCarrierMember::entranceCtrlBeforeActions, MatCarrier::FlagSetting::beforeActionsTrigger, 0},
    {MatCarrierMember::exitCtrlFront, MatCarrier::FlagSetting::exitBeginTrigger, 0},
    {MatCarrierMember::exitCtrlRear, MatCarrier::FlagSetting::exitEndTrigger, 0},
    {MatCarrierMember::exitCtrlOnce, MatCarrier::FlagSetting::exitControlOnce, 0},
};

} // namespace

bool MatCarrier::accessSetting(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    for (const TimeRow& row : timeRows) {
        if (row.id != id)
            continue;
        // The distribution's own members behind the time are not answered here.
        if ((row.onlyWhenActive && !active()) || request.rest)
            return false;
        DistributedTime& holder = this->*row.change.holder();
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = holder.ownsGenerator() ? 1 : 0;
            return holder.getFromLanguage(value, node_);
        }
        // The write goes to a copy, which the station takes through its checks unless the
        // copy refused the value.
        DistributedTime copy;
        copy.assign(holder);
        copy.setFromLanguage(value, node_);
        if (result.getErrorNumber() != 0)
            return true;
        std::uint32_t error = 0;
        if (!row.change.apply(*this, copy, true, error))
            result.setErrorId(error != 0 ? error : row.change.failureMessage());
        return true;
    }
    if (id == MatCarrierMember::capacity) {
        if (!write) {
            result.setInteger(capacity_);
            request.ownership = owns(ownCapacity) ? 1 : 0;
            return true;
        }
        std::uint32_t error = 0;
        if (!changeCapacity(truncatedInt32(request.assigned->numericValue()), true, error)) {
            // A refusal names the station whose units keep its capacity up.
            result.setErrorIdObject(error != 0 ? error : cannotChangeCapacityMessage, &node());
        }
        return true;
    }
    if (id == MatCarrierMember::setupAfterNPartsMode) {
        accessSetUpAfterPartsMode(request);
        return true;
    }
    if (id == MatCarrierMember::resourceType || id == MatCarrierMember::recoveryTimeMode) {
        accessNamedSetting(id, request);
        return true;
    }
    if (id == MatCarrierMember::setupAfterNumParts || id == MatCarrierMember::setUpAlways) {
        const bool always = id == MatCarrierMember::setUpAlways;
        if (!write) {
            if (always)
                result.setBoolean(nPartsSetUp_ == 1);
            else
                result.setInteger(nPartsSetUp_);
            request.ownership = owns(ownNPartsSetUp) ? 1 : 0;
            return true;
        }
        const std::int32_t parts =
            always ? (request.assigned->getBoolean() ? 1 : 0)
                   : std::max(truncatedInt32(request.assigned->numericValue()), 0);
        // Several units processed side by side would all come due at once.
        if (parts != 0 && dynamic_cast<const ArrayCarrier*>(this) && !hasFlag(emptySetUp)) {
            result.setErrorId(machineSetsUpOnlyWhenEmpty);
            return true;
        }
        setSetUpAfterParts(parts, true);
        return true;
    }
    for (const SwitchRow& row : switchRows) {
        if (row.id != id)
            continue;
        if (!write) {
            result.setBoolean(flagSetting(row.setting));
            request.ownership = ownsFlagSetting(row.setting) ? 1 : 0;
            return true;
        }
        if (!setFlagSetting(row.setting, request.assigned->getBoolean(), true) && row.refusal)
            result.setErrorId(row.refusal);
        return true;
    }
    return false;
}

void MatCarrier::accessSetUpAfterPartsMode(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        result.setString(MemberValueNames::nameOf(setUpAfterPartsModeNames,
                                                  hasFlag(nPartsSetUpMode) ? afterProcessing
                                                                           : beforeProcessing));
        request.ownership = owns(ownNPartsSetUp) ? 1 : 0;
        return;
    }
    if (request.rest) {
        result.setErrorId(namedSettingNotAssignable);
        return;
    }
    const std::int32_t mode =
        MemberValueNames::valueOf(setUpAfterPartsModeNames, request.assigned->getString());
    if (mode == 0) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    setSetUpAfterPartsMode(mode == afterProcessing);
}

void MatCarrier::accessNamedSetting(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool resource = id == MatCarrierMember::resourceType;
    if (request.mode != MemberAccess::assignment) {
        const char* name =
            resource ? resourceTypeName(resourceType_) : RecoveryTimeModes::nameOf(relaxTimeMode_);
        result.setString(name ? name : "");
        request.ownership = owns(resource ? ownResourceType : ownRelaxTimeMode) ? 1 : 0;
        return;
    }
    // (De-)portioners start their recovery time at the entry and take no other mode.
    if (!resource && (node_->isKindOf("NwPortioner") || node_->isKindOf("NwDePortioner")))
        return;
    if (request.rest) {
        result.setErrorId(namedSettingNotAssignable);
        return;
    }
    const char* text = request.assigned->getString();
    const std::uint8_t value = resource ? resourceTypeNamed(text) : recoveryModeNamed(text);
    if (value == 0 || (!resource && value != 1 && !RecoveryTimeModes::supportedBy(*this))) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    if (resource)
        setResourceType(value, true);
    else
        setRelaxTimeMode(value, true);
}
