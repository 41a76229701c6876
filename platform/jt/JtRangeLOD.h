// A group whose children are levels of detail of one thing, the finest first: a view draws one
// of them, chosen by the distance from the eye to the group's centre. Level i is meant for
// distances below range i; beyond the last range the last child is drawn.
#pragma once

#include "platform/jt/JtGroup.h"

#include <vector>

class JT_API JtRangeLOD : public JtGroup {
    JT_DECLARE_TYPE
public:
    JtRangeLOD() = default;

    // Rising distances above 0; false, and nothing changes, otherwise.
    bool setRanges(std::vector<float> ranges);
    const std::vector<float>& ranges() const { return ranges_; }
    // The child for the distance; -1 without children.
    int levelFor(double distance) const;

    JtRef<JtBase> _virtualClone() const override;
    // Scene files keep the ranges, each as the bits of its float; the factory must know the
    // class for them to be written.
    std::vector<std::int32_t> storedFields() const override;
    bool restoreFields(std::span<const std::int32_t> fields) override;

protected:
    JtRangeLOD(const JtRangeLOD&) = default;

private:
    std::vector<float> ranges_;
};
