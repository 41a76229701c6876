/*
 * Collects pairs of unit and object number during a load and later turns the numbers into object
 * pointers. The first add creates the list and queues the action that ends it; relocateOnce fills
 * in the targets, and targetOf finds nothing for a unit before that.
 */
#include "KorvantCore/blocks/TokenTargetList.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

struct TokenTarget {
    const MatToken* unit;
    std::uint64_t objectNumber;
    NwObj* target;
};

constexpr std::size_t firstCapacity = 16;

std::optional<std::vector<TokenTarget>> targets;
bool needsRelocation = false;

// The list lives for exactly one load, whether that load ends or fails.
class DeleteTokenTargets : public AfterModelLoadAction {
public:
    // The cleanup sits in the destructor and not in run, so it also happens when the action is
    // destroyed without having run.
    ~DeleteTokenTargets() override {
        targets.reset();
        needsRelocation = false;
    }

protected:
    void run() override {}
};

} // namespace

void TokenTargetList::add(MatToken& unit, std::uint64_t objectNumber) {
    if (!targets) {
        targets.emplace().reserve(firstCapacity);
        AfterModelLoadAction::queue(std::make_unique<DeleteTokenTargets>());
    }
    targets->push_back({&unit, objectNumber, nullptr});
    needsRelocation = true;
}

void TokenTargetList::relocateOnce() {
    if (!targets || !needsRelocation)
        return;
    // Cleared before the loop, so further calls return at once until another add sets it.
    needsRelocation = false;
    for (TokenTarget& pair : *targets) {
        // Checked in 64 bits before the narrowing: cut to 32 bits, 4294967297 would become 1 and
        // name a different object.
        if (pair.objectNumber <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber))
            pair.target = dynamic_cast<NwObj*>(
                ObjFileReader::lookupSavedObject(static_cast<int>(pair.objectNumber), true));
        // Number 0 without an object is no error and goes unreported.
        if (!pair.target && pair.objectNumber != 0)
            reportMissingRelocation(pair.objectNumber);
    }
}

NwObj* TokenTargetList::targetOf(const MatToken& unit) {
    if (!targets)
        return nullptr;
    // The first pair of the unit with a resolved target wins; unresolved ones are passed over.
    for (const TokenTarget& pair : *targets)
        if (pair.unit == &unit && pair.target)
            return pair.target;
    return nullptr;
}
