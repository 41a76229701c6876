// Kind 16: gamma with the shape alpha and the scale beta, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API GammaGenerator : public BoundedDistributionGenerator {
public:
    TimeGenerator* clone() const override { return new GammaGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 16; }
    int nameKeyword() const override { return 278; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getAlpha() const { return alpha_; }
    double getBeta() const { return beta_; }

private:
    double alpha_ = 1;
    double beta_ = 1;
};
