/*
 * Changes one of a station's times through a member pointer, so the same code serves all four.
 * apply() settles whether the carrier owns the time, asks the carrier's check, stores the
 * generator, runs the after-step and hands the change down. The check is asked once, on the
 * carrier changed; followers take the result without one.
 */
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/TimeGenerator.h"

namespace {

// The processing time alone has an after-step; it needs the value before the change.
void procTimeStep(MatCarrier& carrier, DistributedTime& holder, double oldValue) {
    carrier.procTimeChanged(holder, oldValue);
}

void noStep(MatCarrier&, DistributedTime&, double) {}

} // namespace

const MatCarrChangeFunctor MatCarrChangeFunctor::procTime(&MatCarrier::procTime_,
                                                          &MatCarrier::checkProcTime, procTimeStep,
                                                          8691);
const MatCarrChangeFunctor MatCarrChangeFunctor::prepTime(&MatCarrier::prepTime_,
                                                          &MatCarrier::checkPrepTime, noStep, 8689);
const MatCarrChangeFunctor MatCarrChangeFunctor::relaxTime(&MatCarrier::relaxTime_,
                                                           &MatCarrier::checkRelaxTime, noStep,
                                                           8694);
const MatCarrChangeFunctor MatCarrChangeFunctor::cycleTime(&MatCarrier::cycleTime_,
                                                           &MatCarrier::checkCycleTime, noStep,
                                                           8663);

bool MatCarrChangeFunctor::apply(MatCarrier& carrier, const DistributedTime& time, bool own,
                                 std::uint32_t& error) const {
    DistributedTime& holder = carrier.*holder_;
    MatCarrier* origin = nullptr;
    if (!own) {
        if (!holder.ownsGenerator())
            return true;
        origin = carrier.originCarrier();
        // Without an origin of the same class there is nothing to follow, so the given time
        // becomes the carrier's own.
        own = origin == nullptr;
    }
    const DistributedTime& wanted = own ? time : origin->*holder_;
    // A carrier that inherits goes on even with equal parameters, since it may have to become the
    // owner.
    if (holder.ownsGenerator() && holder.getGenerator()->sameParameters(*wanted.getGenerator()))
        return true;
    if (!(carrier.*check_)(wanted, error))
        return false;
    // Read before the holder takes the new generator, as the step receives it.
    const double oldValue = holder.getValue();
    if (own)
        holder.assign(wanted);
    else
        holder.shareGenerator(wanted);
    step_(carrier, holder, oldValue);
    handDown(carrier);
    return true;
}

void MatCarrChangeFunctor::handDown(MatCarrier& carrier) const {
    const DistributedTime& holder = carrier.*holder_;
    carrier.forEachDerivedCarrier([&](MatCarrier& derived) {
        DistributedTime& follower = derived.*holder_;
        // An owner ends the walk here, so carriers derived from it are not reached through it
        // either.
        if (follower.ownsGenerator())
            return;
        const double oldValue = follower.getValue();
        follower.shareGenerator(holder);
        step_(derived, follower, oldValue);
        handDown(derived);
    });
}
