// The source entry of the interval, number and trigger modes: a stack of creation times and
// the unit class that each creation makes. Units from tables (selections 2 to 5) come with the
// lists and tables; such an entry makes nothing yet.
#pragma once

#include "KorvantCore/elements/CreationTimeList.h"
#include "KorvantCore/elements/SourceEntry.h"

class KORVANT_CORE_API SE_Mult : public SourceEntry {
public:
    // The first times are drawn at once, `now` being the start of the run.
    SE_Mult(std::unique_ptr<SourceParam> param, double now);
    // An entry for the reader: its times come from the file.
    explicit SE_Mult(std::unique_ptr<SourceParam> param);

    double nextTime(double now, double startDate) override;
    bool take(Take& out, std::int32_t numStillToProduce) override;
    void restartAt(double time) override;
    void reset(EventCtl* controller) override;
    std::size_t memUsage() const override;
    // The "se_mult" block with the creation times.
    void writeTo(ObjFileWriter& writer) const override;
    void readFrom(ObjFileReader& reader) override;

    const CreationTimeList& times() const { return times_; }

private:
    CreationTimeList times_;
};
