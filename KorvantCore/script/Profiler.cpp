#include "KorvantCore/script/Profiler.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/PlainReturns.h"
#include "KorvantCore/script/ProfileHolder.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

bool Profiler::active_ = false;
std::uint64_t Profiler::elapsedTicks_ = 0;
std::uint64_t Profiler::overheadTicks_ = 0;

namespace {

using Clock = std::chrono::steady_clock;

// The cores already booked on the chain of one run; kept to spare an allocation per run.
std::vector<const MethodCore*> bookedCores;

// A call that no method made comes from the object whose control or method call it is, or from
// the user when the method runs for itself.
TolvaneObject* callingObject(CallFrame& frame) {
    TolvaneObject* self = frame.self();
    return self == &frame.method().owner() ? nullptr : self;
}

CallRecord& recordOf(CallFrame& frame) {
    CallFrame* caller = frame.caller();
    return frame.method().profile().recordFor(caller ? &caller->method() : nullptr,
                                              caller ? nullptr : callingObject(frame));
}

} // namespace

bool Profiler::isActiveOutOfLine() {
    return active_;
}

void Profiler::setActive(bool on) {
    active_ = on;
    // The main loop books each call as its frame returns.
    PlainReturns::hold(PlainReturns::profiling, on);
    // A shape that a call site keeps is for plain calls, which book nothing.
    if (on)
        CallShape::advanceFitStamp();
}

void Profiler::switchTo(bool on) {
    if (active_ == on)
        return;
    if (on && !Palete::anyAnimation())
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    setActive(on);
    HaltPoints::clear();
}

void Profiler::reset() {
    MethodCore::forEachModelMethodCore([](MethodCore& core) { core.resetProfile(); });
    ProfileHolder::collectUnreachable();
    elapsedTicks_ = 0;
    overheadTicks_ = 0;
}

std::uint64_t Profiler::now() {
    return static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
}

double Profiler::seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) * Clock::period::num / Clock::period::den;
}

void Profiler::bookRun(CallFrame& frame, std::uint64_t ticks) {
    recordOf(frame).selfTicks += ticks;
    // A method met a second time on the chain gets the time of its descendants once.
    bookedCores.assign(1, &frame.method());
    for (CallFrame* below = frame.caller(); below; below = below->caller()) {
        const MethodCore* core = &below->method();
        if (std::find(bookedCores.begin(), bookedCores.end(), core) != bookedCores.end())
            continue;
        bookedCores.push_back(core);
        recordOf(*below).descendantTicks += ticks;
    }
}

void Profiler::bookCall(CallFrame& frame) {
    ++recordOf(frame).calls;
}
