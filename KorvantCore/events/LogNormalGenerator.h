// Kind 4: lognormal given by its own mean mu and standard deviation sigma, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TwoParameterBoundedGenerator.h"

class KORVANT_CORE_API LogNormalGenerator : public TwoParameterBoundedGenerator {
public:
    // "MU", "sigma", setParam.
    static MemberTable members;

    LogNormalGenerator() = default;
    // Unchecked and unbounded: the caller passes parameters the kind accepts.
    LogNormalGenerator(double mu, double sigma) : TwoParameterBoundedGenerator(mu, sigma, 0, 0) {}

    TimeGenerator* clone() const override { return new LogNormalGenerator(*this); }
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 4; }
    int nameKeyword() const override { return 269; }

    double getMu() const { return first_; }
    double getSigma() const { return second_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    bool firstIsTime() const override { return true; }
    bool acceptsFirst(double mu) const override { return mu > 0; }
    int firstMessage() const override;
    int secondMessage() const override;
    bool setsNothingOnRefusal() const override { return false; }
};
