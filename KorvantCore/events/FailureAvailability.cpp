// The availability form of a failure profile: Duration an Erlang of order 2 (optionally
// bounded), Interval a negative exponential, both derived from an availability and a mean time
// to repair and read back from them.
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/ErlangScale.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <cmath>
#include <memory>

namespace {

// An Erlang of order 2 with mean m has the standard deviation m / sqrt(2): a mean of 60 gives
// about 42.43.
constexpr double inverseSqrt2 = 0.7071067811865476;
// Used when an availability is set while Duration has no positive Erlang mean to keep.
constexpr double defaultMttr = 60;
// Used when an MTTR is set while the distributions give no availability to keep.
constexpr double defaultShare = 0.95;

// The kind number must be tested before the cast. Other kinds give null, which callers have to
// handle.
const ErlangGenerator* erlangOf(const DistributedTime& holder) {
    TimeGenerator* generator = holder.getGenerator();
    return generator->kindNumber() == 8 ? static_cast<const ErlangGenerator*>(generator) : nullptr;
}

const NegExpGenerator* negExpOf(const DistributedTime& holder) {
    TimeGenerator* generator = holder.getGenerator();
    return generator->kindNumber() == 5 ? static_cast<const NegExpGenerator*>(generator) : nullptr;
}

bool isBounded(const ErlangGenerator& erlang) {
    return erlang.getUpper() > 0 && erlang.hasBounds();
}

// The last decimal the exact time text keeps: a shorter repair or interval is shown and written
// to the failure table as 0, and fails the object at every step of the clock.
constexpr double leastTime = 1e-15;

// Repair and interval times a run can count with and availability can be read back from.
bool countable(double repair, double between) {
    // NaN fails the comparisons, and the finite sum excludes an interval that overflowed because
    // the share lies very close to 1.
    return repair >= leastTime && between >= leastTime && std::isfinite(repair + between);
}

} // namespace

double Failure::availability() const {
    const NegExpGenerator* interval = negExpOf(interval_);
    const ErlangGenerator* duration = erlangOf(duration_);
    if (!interval || !duration || !(duration->getMu() > 0))
        return 100;
    const double between = interval->getBeta();
    // Uses the unbounded mean even with bounds, as applyAvailabilityForm derived the interval from
    // it. An interval of 1140 and a mean of 60 give 1140 / 1200 * 100 = 95.
    return between / (between + duration->getMu()) * 100;
}

double Failure::meanTimeToRepair() const {
    const ErlangGenerator* duration = erlangOf(duration_);
    if (!duration)
        return 0;
    // With order 2 the scale is half the unbounded mean, hence getMu() / 2.
    if (isBounded(*duration))
        return truncatedErlangMean(duration->getMu() / 2, duration->getLower(),
                                   duration->getUpper());
    return duration->getMu();
}

void Failure::bounds(double& lower, double& upper) const {
    const ErlangGenerator* duration = erlangOf(duration_);
    lower = duration ? duration->getLower() : 0;
    upper = duration ? duration->getUpper() : 0;
}

// Afterwards availability() reads 100 and meanTimeToRepair() 0, since neither constant has the
// availability shape.
int Failure::setZeroFailures() {
    duration_.setConstant(0);
    interval_.setConstant(0);
    availabilityParamsActive_ = true;
    setOwn(ownAvailability, true);
    return 0;
}

int Failure::applyAvailabilityForm(double mean, double lower, double upper, double share) {
    // Solves share = between / (between + mean) for between: a mean of 60 and a share of 0.95 give
    // 60 * 0.95 / 0.05 = 1140.
    const double between = mean * share / (1 - share);
    // Checked before either setter runs, so a refused pair changes neither distribution. A share
    // of 0 ends here too, as it makes the interval 0.
    if (!countable(mean, between))
        return DistributionMessages::valueOutOfRange;
    const int durationMessage = duration_.setErlangBounded(mean, mean * inverseSqrt2, lower, upper);
    const int intervalMessage = interval_.setNegExp(between);
    availabilityParamsActive_ = true;
    setOwn(ownAvailability, true);
    return durationMessage ? durationMessage : intervalMessage;
}

// Clones both distributions, because the change works on the holders in place, and tells each
// reaction whether its parameters stayed the same.
template <class Change> int Failure::changeDistributions(Change change) {
    const std::unique_ptr<TimeGenerator> duration(duration_.getGenerator()->clone());
    const std::unique_ptr<TimeGenerator> interval(interval_.getGenerator()->clone());
    const int message = change();
    const bool sameDuration = duration->sameParameters(*duration_.getGenerator());
    const bool sameInterval = interval->sameParameters(*interval_.getGenerator());
    // A refused value left both as they were.
    if (message && sameDuration && sameInterval)
        return message;
    // Also reached with a message when something did change, as when setAvailabilityForm drops the
    // bounds but applies the rest.
    onDurationChanged(sameDuration);
    onIntervalChanged(sameInterval);
    propagateAvailabilityMode();
    return message;
}

int Failure::setAvailability(double percent) {
    return changeDistributions([this, percent] { return availabilityFromPercent(percent); });
}

int Failure::availabilityFromPercent(double percent) {
    const double share = percent * 0.01;
    // The negated comparison also refuses NaN. The small margin above 1 lets a rounded 100 percent
    // pass, which then means no failures.
    if (!(share > 0) || share > 1.0000000001)
        return FailureManager::availabilityRangeMessage;
    if (share >= 1)
        return setZeroFailures();
    const ErlangGenerator* duration = erlangOf(duration_);
    double mttr = duration && duration->getMu() > 0 ? duration->getMu() : defaultMttr;
    if (duration && isBounded(*duration)) {
        const double lower = duration->getLower();
        const double upper = duration->getUpper();
        // The MTTR to keep is the mean within the bounds, so the scale is solved for that. If no
        // scale is found, the same MTTR is used without bounds.
        mttr = truncatedErlangMean(duration->getMu() / 2, lower, upper);
        if (double theta = 0; solveErlangScale(lower, upper, mttr, theta))
            return applyAvailabilityForm(2 * theta, lower, upper, share);
    }
    return applyAvailabilityForm(mttr, 0, 0, share);
}

int Failure::setMeanTimeToRepair(double mttr) {
    return changeDistributions([this, mttr] { return meanTimeToRepairFrom(mttr); });
}

int Failure::meanTimeToRepairFrom(double mttr) {
    if (mttr < 0)
        return FailureManager::notPositiveMessage;
    double lower = 0;
    double upper = 0;
    bounds(lower, upper);
    return setBounds(lower, upper, mttr);
}

int Failure::setBounds(double lower, double upper) {
    const double mttr = meanTimeToRepair();
    // A mean within bounds lies strictly between them: an MTTR of 60 is refused for bounds 60 to
    // 100.
    if (upper != 0 && !(mttr > lower && mttr < upper))
        return lower > upper ? DistributionMessages::upperBoundNotAboveLower
                             : FailureManager::mttrUnreachableMessage;
    return changeDistributions([=, this] { return setBounds(lower, upper, mttr); });
}

int Failure::setAvailabilityForm(double share, double mttr, double lower, double upper) {
    return changeDistributions([=, this]() mutable {
        if (share >= 1)
            return setZeroFailures();
        double mean = mttr;
        int message = 0;
        if (upper != 0) {
            if (double theta = 0; solveErlangScale(lower, upper, mttr, theta)) {
                mean = 2 * theta;
            } else {
                // The message is kept while the form is still applied without bounds, with the
                // given MTTR as the plain mean.
                message = FailureManager::mttrUnreachableMessage;
                lower = 0;
                upper = 0;
            }
        }
        const int formMessage = applyAvailabilityForm(mean, lower, upper, share);
        return message ? message : formMessage;
    });
}

int Failure::setBounds(double lower, double upper, double mttr) {
    const bool shaped = erlangOf(duration_) && negExpOf(interval_) && meanTimeToRepair() > 0;
    // Read before the distributions change, so that a new MTTR or new bounds keep the
    // availability. At 95 percent, raising the MTTR from 60 to 120 moves the interval from 1140 to
    // 2280.
    const double share = shaped ? availability() / 100 : defaultShare;
    if (mttr == 0)
        return setZeroFailures();
    double mean = mttr;
    if (upper != 0) {
        double theta = 0;
        if (!solveErlangScale(lower, upper, mttr, theta))
            return FailureManager::mttrUnreachableMessage;
        mean = 2 * theta;
    }
    return applyAvailabilityForm(mean, lower, upper, share);
}
