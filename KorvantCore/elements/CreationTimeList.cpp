/*
 * Fills the stack of creation times and moves it on; next in the header reads its top, and
 * timeReported_ tells whether that top was handed out.
 */
#include "KorvantCore/elements/CreationTimeList.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"

#include <algorithm>
#include <functional>

void CreationTimeList::init(SourceParam& param, double now) {
    times_.clear();
    if (param.timeSelection() == SourceBase::timingInterval) {
        const double stop = param.drawStop();
        // With no stop and a number of 0 nothing is pushed, and next then answers -1.
        if (stop != 0 || param.owner().number() != 0) {
            const double start = param.drawStart();
            times_.push_back(start);
            lastReportedTime_ = start;
        }
        timeReported_ = true;
        return;
    }
    // With now at 100 and draws of 5, 2 and 9 the sorted stack is 109, 105, 102, so 102 comes
    // first.
    for (std::int32_t i = 0; i < param.numCreationTimes(); ++i)
        times_.push_back(now + param.drawInterval());
    // Earliest last.
    std::sort(times_.begin(), times_.end(), std::greater<>());
    timeReported_ = false;
}

[[gnu::noinline]] void CreationTimeList::pushGrowing(double time) {
    times_.push_back(time);
}

void CreationTimeList::pop() {
    if (!times_.empty())
        times_.pop_back();
    timeReported_ = false;
}

void CreationTimeList::end() {
    pop();
    // The -1 counts as reported, so next does not compute a time over it.
    times_.push_back(-1);
    timeReported_ = true;
}

void CreationTimeList::restartAt(double time) {
    if (lastReportedTime_ == time)
        return;
    if (timeReported_ && !times_.empty())
        times_.pop_back();
    timeReported_ = false;
    lastReportedTime_ = time;
}
