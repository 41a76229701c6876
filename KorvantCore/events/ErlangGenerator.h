// Kind 8: Erlang with mean mu and standard deviation sigma, optionally bounded. The number of
// phases k follows from mu and sigma and is kept, not computed at each draw.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TwoParameterBoundedGenerator.h"

class KORVANT_CORE_API ErlangGenerator : public TwoParameterBoundedGenerator {
public:
    // "MU", "sigma", setParam.
    static MemberTable members;

    ErlangGenerator() = default;
    // Unchecked: the caller passes sigma > 0. Bounds as in a parameter text.
    ErlangGenerator(double mu, double sigma, double lower, double upper);

    TimeGenerator* clone() const override { return new ErlangGenerator(*this); }
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 8; }
    int nameKeyword() const override { return 273; }

    // mu² / sigma² rounded half up, within 1 .. 2147483647.
    static int phaseCount(double mu, double sigma);

    double getMu() const { return first_; }
    double getSigma() const { return second_; }
    int getK() const { return k_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    bool firstIsTime() const override { return true; }
    int secondMessage() const override;
    bool setsNothingOnRefusal() const override { return true; }
    void parametersChanged() override { k_ = phaseCount(first_, second_); }

    int k_ = 1;
};
