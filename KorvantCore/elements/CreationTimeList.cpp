#include "KorvantCore/elements/CreationTimeList.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"

#include <algorithm>
#include <functional>

void CreationTimeList::init(SourceParam& param, double now) {
    times_.clear();
    if (param.timeSelection() == SourceBase::timingInterval) {
        const double stop = param.drawStop();
        if (stop != 0 || param.owner().number() != 0) {
            const double start = param.drawStart();
            times_.push_back(start);
            lastReportedTime_ = start;
        }
        timeReported_ = true;
        return;
    }
    for (std::int32_t i = 0; i < param.numCreationTimes(); ++i)
        times_.push_back(now + param.drawInterval());
    // Earliest last.
    std::sort(times_.begin(), times_.end(), std::greater<>());
    timeReported_ = false;
}

double CreationTimeList::next(SourceParam& param, double now) {
    if (!timeReported_ && param.timeSelection() == SourceBase::timingInterval) {
        const double drawn = param.drawInterval();
        double time = lastReportedTime_ + drawn;
        lastReportedTime_ = time;
        // An interval of 0 that a source without blocking has fallen behind with would leave
        // every further time in the past, whatever distribution drew it: the time becomes now.
        if (!param.blockMode() && drawn == 0 && now > lastReportedTime_)
            time = now;
        const double stop = param.stopValue();
        const SourceBase& source = param.owner();
        if (stop != 0) {
            if (time >= stop || (param.blockMode() && now >= stop))
                time = -1;
        } else if (source.number() != -1 && source.createdCount() >= source.number()) {
            time = -1;
        }
        // The growth stays out of the way: the stack has room from the second time on.
        if (times_.size() != times_.capacity()) [[likely]]
            times_.push_back(time);
        else
            pushGrowing(time);
    }
    timeReported_ = true;
    if (times_.empty())
        return -1;
    return times_.back();
}

[[gnu::noinline]] void CreationTimeList::pushGrowing(double time) {
    times_.push_back(time);
}

void CreationTimeList::pop() {
    if (!times_.empty())
        times_.pop_back();
    timeReported_ = false;
}

void CreationTimeList::restartAt(double time) {
    if (lastReportedTime_ == time)
        return;
    if (timeReported_ && !times_.empty())
        times_.pop_back();
    timeReported_ = false;
    lastReportedTime_ = time;
}
