// One stream of random numbers: the state of a combined multiple-recursive generator with two
// components of order three, and the second normal variate of the last polar-method pair.
// Owners embed their streams by value and reseed them at every reset of their event
// controller; copying the seven words copies the stream. Drawing never allocates.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class EventCtl;
class ObjFileReader;

class KORVANT_CORE_API RandomStream {
public:
    // Component 1, oldest first: 0 .. m1 - 1.
    std::int64_t s10 = 0;
    std::int64_t s11 = 0;
    std::int64_t s12 = 0;
    // Component 2, oldest first: 0 .. m2 - 1.
    std::int64_t s20 = 0;
    std::int64_t s21 = 0;
    std::int64_t s22 = 0;
    // 0 means none.
    double cachedNormal = 0;

    // The saved form: the six state words as little-endian 64-bit values, oldest first, then
    // the cached normal variate's bits as the block's extra word.
    using Packed = std::array<std::uint8_t, 56>;
    Packed packed() const;
    static RandomStream unpacked(const Packed& record);

    // Files older than version 14.999.998 (major * 1000000 + minor * 1000 + patch) drew from
    // numbered streams: their distributions hold a stream number in front of their parameters,
    // and their block of numbered streams is not read.
    static bool holdsOldStreamNumbers(const ObjFileReader& reader);

    // In (0, 1); 1 - u while the antithetic switch of the pool is on.
    double nextUniform();

    // Every seeding sets all six words and drops the cached normal variate. The variant is the
    // event controller's random-numbers variant.
    void seedFromVariant(std::uint32_t variant, std::uint32_t seedNumber);
    void seedFromVariant2(std::uint32_t variant, std::uint32_t seedNumber, std::uint32_t subStream);
    void seedFromVariant3(std::uint32_t variant, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The same with the controller's variant.
    void seedFromVariant(const EventCtl& controller, std::uint32_t seedNumber);
    void seedFromVariant2(const EventCtl& controller, std::uint32_t seedNumber,
                          std::uint32_t subStream);
    void seedFromVariant3(const EventCtl& controller, std::uint32_t a, std::uint32_t b,
                          std::uint32_t c);
    // From the pool's global variant.
    void seedFromGlobalVariant(std::uint32_t seedNumber);
    // Without the mixing tables: for failure profiles, attributes of units and new objects.
    void seedFromNumbers(std::uint32_t a, std::int32_t b, std::uint32_t c);
    // The state of a stream not seeded from any run: every word 1, no cached variate.
    void setDefaultState() {
        s10 = s11 = s12 = s20 = s21 = s22 = 1;
        cachedNormal = 0;
    }

    // The variates take their parameters unchecked; the distributions check them first.
    // The shapes that gamma and beta accept: above 0, and small enough that Cheng's method
    // stays finite (any other shape would make it loop for ever).
    static bool isUsableShape(double shape);
    double normal(double mean, double deviation);
    // Mean and deviation of the lognormal variate itself.
    double logNormal(double mean, double deviation);
    double erlang(int phases, double mean);
    double gamma(double shape, double scale);
    double beta(double alpha1, double alpha2);
    double triangular(double lower, double mode, double upper);
    int poisson(double lambda);
    int binomial(int n, double p);
    int hypergeometric(int population, int sampleSize, double successShare);
};
