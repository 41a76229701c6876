#include "KorvantCore/elements/SE_Mult.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/EventCtl.h"

SE_Mult::SE_Mult(std::unique_ptr<SourceParam> param, double now) : SourceEntry(std::move(param)) {
    times_.init(this->param(), now);
}

double SE_Mult::nextTime(double now, double) {
    return times_.next(param(), now);
}

bool SE_Mult::take(Take& out, std::int32_t numStillToProduce) {
    out = Take{};
    // A creation time is consumed with the first unit of its batch, or with each unit when
    // batches are off.
    if (times_.timeReported() && (param().batchGeneration() == 1 || numStillToProduce <= 1))
        times_.pop();
    // The selections from tables make no unit yet.
    if (param().muSelection() != SourceBase::selectionConstant)
        return true;
    NwObj* source = param().resolveSource();
    if (!source)
        return false;
    out.unitClass = source;
    out.number = param().numMu();
    return true;
}

void SE_Mult::restartAt(double time) {
    times_.restartAt(time);
}

void SE_Mult::reset(EventCtl* controller) {
    if (param().timeSelection() == SourceBase::timingInterval && !times_.timeReported())
        times_.init(param(), controller ? controller->absoluteTime() : 0);
}

std::size_t SE_Mult::memUsage() const {
    return sizeof(SE_Mult) + param().memUsage() + times_.times().capacity() * sizeof(double);
}
