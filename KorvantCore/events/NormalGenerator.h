// Kind 3: normal with mean mu and standard deviation sigma, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TwoParameterBoundedGenerator.h"

class KORVANT_CORE_API NormalGenerator : public TwoParameterBoundedGenerator {
public:
    // "MU", "sigma", setParam.
    static MemberTable members;

    NormalGenerator() = default;
    // Unchecked and unbounded: the caller passes parameters the kind accepts.
    NormalGenerator(double mu, double sigma) : TwoParameterBoundedGenerator(mu, sigma, 0, 0) {}

    TimeGenerator* clone() const override { return new NormalGenerator(*this); }
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 3; }
    int nameKeyword() const override { return 268; }
    int valueRange() const override;

    double getMu() const { return first_; }
    double getSigma() const { return second_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    bool firstIsTime() const override { return true; }
    int secondMessage() const override;
    bool setsNothingOnRefusal() const override { return true; }
};
