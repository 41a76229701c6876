// The random numbers of the genetic algorithm: a combined linear congruential generator of two
// 32-bit states, apart from the model's streams so that an optimisation run draws the same
// numbers whatever the model does. Three process-wide streams serve the operators, the initial
// genes and the selection; reset seeds all three again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API GaRandomStream {
public:
    GaRandomStream(std::int32_t s1, std::int32_t s2) : s1_(s1), s2_(s2) {}

    // One step: an integer in 1..2147483562.
    std::int32_t next();
    // Two steps: u in [0, 1), mirrored while the model's antithetic switch is on.
    double uniform();
    // lo + int((hi - lo + 1) * u); hi when u is 1.
    std::int32_t uniformInt(std::int32_t lo, std::int32_t hi);
    // True at once for p >= 1, else p > u for one draw.
    bool chance(double p);
    // A position in 1..m from one draw.
    std::int32_t position(std::int32_t m);
    // An index in 0..m-1 from one draw.
    std::int32_t index(std::int32_t m);

    std::int32_t s1() const { return s1_; }
    std::int32_t s2() const { return s2_; }
    // The state from two seeds: each reduced (the sign kept) and raised by one.
    void seed(std::int32_t first, std::int32_t second);

    static GaRandomStream& operatorStream();
    static GaRandomStream& initStream();
    static GaRandomStream& selectionStream();
    // Every stream to its seed state, as at program start.
    static void resetAll();

private:
    std::int32_t s1_;
    std::int32_t s2_;
};
