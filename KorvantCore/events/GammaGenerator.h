// Kind 16: gamma with the shape alpha and the scale beta, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TwoParameterBoundedGenerator.h"

class KORVANT_CORE_API GammaGenerator : public TwoParameterBoundedGenerator {
public:
    // "alpha", "beta", setParam.
    static MemberTable members;

    GammaGenerator() = default;
    // Unchecked and unbounded: the caller passes parameters the kind accepts.
    GammaGenerator(double alpha, double beta) : TwoParameterBoundedGenerator(alpha, beta, 0, 0) {}

    TimeGenerator* clone() const override { return new GammaGenerator(*this); }
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 16; }
    int nameKeyword() const override { return 278; }

    double getAlpha() const { return first_; }
    double getBeta() const { return second_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    bool firstIsTime() const override { return false; }
    bool acceptsFirst(double alpha) const override;
    int firstMessage() const override;
    int secondMessage() const override;
    bool setsNothingOnRefusal() const override { return false; }
};
