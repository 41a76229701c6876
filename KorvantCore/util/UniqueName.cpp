#include "KorvantCore/util/UniqueName.h"

#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <map>
#include <utility>

namespace {

bool isFree(NwObj& container, const std::string& name) {
    ZYQ_TableString interned(name.c_str());
    return container.canAddUserAttribute(interned.getEntry());
}

// Where the last search for a base's number in a container ended: every number below it was
// taken then. Objects coming in only take names, so the search goes on from there as long as
// nothing gave a name free since; a container filled one object after another is then named
// in a probe or two per object instead of one per number taken.
class NumberHints {
public:
    unsigned long firstToTry(const NwObj& container, const std::string& base) {
        if (releases_ != ChildIndexStamp::nameReleases() || hints_.size() > limit) {
            hints_.clear();
            releases_ = ChildIndexStamp::nameReleases();
        }
        auto found = hints_.find({&container, base});
        return found == hints_.end() ? 1 : found->second;
    }
    void remember(const NwObj& container, const std::string& base, unsigned long number) {
        hints_[{&container, base}] = number;
    }

private:
    static constexpr std::size_t limit = 4096;

    std::uint64_t releases_ = 0;
    std::map<std::pair<const NwObj*, std::string>, unsigned long> hints_;
};

NumberHints hints;

} // namespace

std::string freeNameIn(NwObj& container, const char* baseName) {
    std::string base = baseName ? baseName : "";
    if (isFree(container, base))
        return base;
    for (unsigned long number = hints.firstToTry(container, base);; ++number) {
        std::string candidate = base + std::to_string(number);
        if (isFree(container, candidate)) {
            // Free now, but it may stay so when the caller does not take it.
            hints.remember(container, base, number);
            return candidate;
        }
    }
}

void makeNameUnique(NwObj& object, NwObj& folder) {
    std::string name = object.getName();
    std::string free = freeNameIn(folder, name.c_str());
    if (free != name)
        object.setName(free.c_str(), 0);
}
