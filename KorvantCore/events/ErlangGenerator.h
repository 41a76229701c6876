// Kind 8: Erlang with mean mu and standard deviation sigma, optionally bounded. The number of
// phases k follows from mu and sigma and is kept, not computed at each draw.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API ErlangGenerator : public BoundedDistributionGenerator {
public:
    ErlangGenerator() = default;
    // Unchecked: the caller passes sigma > 0. Bounds as in a parameter text.
    ErlangGenerator(double mu, double sigma, double lower, double upper);

    TimeGenerator* clone() const override { return new ErlangGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 8; }
    int nameKeyword() const override { return 273; }
    bool sameParameters(const TimeGenerator& other) const override;

    // mu² / sigma² rounded half up, within 1 .. 2147483647.
    static int phaseCount(double mu, double sigma);

    double getMu() const { return mu_; }
    double getSigma() const { return sigma_; }
    int getK() const { return k_; }

private:
    double mu_ = 1;
    double sigma_ = 1;
    int k_ = 1;
};
