// A change of one of a station's four times, as dialogs and the method language make it. The
// time is inherited through its generator: a holder that does not own its generator follows the
// origin's holder, and a change reaches, depth first, every derived carrier that follows.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class DistributedTime;
class MatCarrier;

class KORVANT_CORE_API MatCarrChangeFunctor {
public:
    using Holder = DistributedTime MatCarrier::*;
    using Check = bool (MatCarrier::*)(const DistributedTime&, std::uint32_t&);
    // What a carrier does after its time changed, with the value before.
    using Step = void (*)(MatCarrier& carrier, DistributedTime& holder, double oldValue);

    // The functors of the processing, set-up, recovery and cycle time.
    static const MatCarrChangeFunctor procTime;
    static const MatCarrChangeFunctor prepTime;
    static const MatCarrChangeFunctor relaxTime;
    static const MatCarrChangeFunctor cycleTime;

    constexpr MatCarrChangeFunctor(Holder holder, Check check, Step step,
                                   std::uint32_t failureMessage)
        : holder_(holder), check_(check), step_(step), failureMessage_(failureMessage) {}

    // Applies the distribution: with `own` false the carrier follows its origin's carrier of
    // the same class (without one it owns the value). Nothing changes for the same parameters
    // or an already inherited time. False, with the check's message in `error`, when refused.
    bool apply(MatCarrier& carrier, const DistributedTime& time, bool own,
               std::uint32_t& error) const;
    // The message shown when apply fails.
    std::uint32_t failureMessage() const { return failureMessage_; }
    // The carrier's time that the change applies to.
    Holder holder() const { return holder_; }

private:
    void handDown(MatCarrier& carrier) const;

    Holder holder_;
    Check check_;
    Step step_;
    std::uint32_t failureMessage_;
};
