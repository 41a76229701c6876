/*
 * Maps a distance to a child index through a rising list of limits, and turns that list into
 * integers and back for storage. Restoring goes through setRanges, so stored values meet the same
 * checks as values set by a caller, and levelFor can rely on sorted ranges.
 */
#include "platform/jt/JtRangeLOD.h"

#include <algorithm>
#include <bit>
#include <cmath>

const JtType* JtRangeLOD::classType() {
    static const JtType type(Jt::toolkitTypeId(208), "JtRangeLOD", JtGroup::classType(),
                             sizeof(JtRangeLOD), Jt::createDefault<JtRangeLOD>);
    return &type;
}

bool JtRangeLOD::setRanges(std::vector<float> ranges) {
    // The negated comparisons also turn away NaN.
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (!(ranges[i] > 0) || !std::isfinite(ranges[i]) ||
            (i > 0 && !(ranges[i] > ranges[i - 1])))
            return false;
    ranges_ = std::move(ranges);
    setModifiedFlag(true);
    return true;
}

int JtRangeLOD::levelFor(double distance) const {
    if (numChildren() == 0)
        return -1;
    // Finds the first range above the distance: with ranges 10 and 20, 9 gives level 0, 10 gives 1
    // and 25 gives 2.
    const auto beyond = std::upper_bound(ranges_.begin(), ranges_.end(), distance,
                                         [](double d, float range) { return d < range; });
    // With fewer children than levels, the last child stands in.
    return std::min(static_cast<int>(beyond - ranges_.begin()), numChildren() - 1);
}

JtRef<JtBase> JtRangeLOD::_virtualClone() const {
    return new JtRangeLOD(*this);
}

std::vector<std::int32_t> JtRangeLOD::storedFields() const {
    std::vector<std::int32_t> fields;
    for (const float range : ranges_)
        fields.push_back(std::bit_cast<std::int32_t>(range));
    return fields;
}

bool JtRangeLOD::restoreFields(std::span<const std::int32_t> fields) {
    std::vector<float> ranges;
    for (const std::int32_t field : fields)
        ranges.push_back(std::bit_cast<float>(field));
    return setRanges(std::move(ranges));
}
