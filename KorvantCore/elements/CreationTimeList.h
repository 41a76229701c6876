// The creation times of a source entry, kept as a stack: the last element is the next time. In
// the interval mode one time is computed ahead at a time; in the number mode all are drawn at
// once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"

#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API CreationTimeList {
public:
    // The first times for the parameter, drawn with `now` as the start of the run.
    void init(SourceParam& param, double now);
    // The next time, computed when none is reported yet; -1 when the entry ends. Inline: a
    // source asks for every unit it makes.
    double next(SourceParam& param, double now) {
        if (!timeReported_ && param.timeSelection() == SourceBase::timingInterval)
            pushNextInterval(param, now);
        timeReported_ = true;
        if (times_.empty())
            return -1;
        return times_.back();
    }
    // The time reported last is consumed.
    void pop();
    // No further time: the next one asked for is -1.
    void end();
    // Counting begins anew at the time: a reported time is dropped.
    void restartAt(double time);

    bool timeReported() const { return timeReported_; }
    double lastReportedTime() const { return lastReportedTime_; }
    const std::vector<double>& times() const { return times_; }

    // The "detPhyst" block; the reader takes the keys after the consumed keyword, and of the
    // times no more than the line holds.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    // The interval mode's next time: an interval after the last, or -1 past the stop or the
    // number.
    void pushNextInterval(SourceParam& param, double now) {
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
    // Adds the time to a full stack.
    void pushGrowing(double time);

    std::vector<double> times_;
    bool timeReported_ = false;
    double lastReportedTime_ = -1;
};
