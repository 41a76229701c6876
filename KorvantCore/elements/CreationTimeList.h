// The creation times of a source entry, kept as a stack: the last element is the next time. In
// the interval mode one time is computed ahead at a time; in the number mode all are drawn at
// once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class ObjFileReader;
class ObjFileWriter;
class SourceParam;

class KORVANT_CORE_API CreationTimeList {
public:
    // The first times for the parameter, drawn with `now` as the start of the run.
    void init(SourceParam& param, double now);
    // The next time, computed when none is reported yet; -1 when the entry ends.
    double next(SourceParam& param, double now);
    // The time reported last is consumed.
    void pop();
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
    // Adds the time to a full stack.
    void pushGrowing(double time);

    std::vector<double> times_;
    bool timeReported_ = false;
    double lastReportedTime_ = -1;
};
