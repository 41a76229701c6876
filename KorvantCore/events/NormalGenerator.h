// Kind 3: normal with mean mu and standard deviation sigma, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API NormalGenerator : public BoundedDistributionGenerator {
public:
    TimeGenerator* clone() const override { return new NormalGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 3; }
    int nameKeyword() const override { return 268; }
    int valueRange() const override;
    bool sameParameters(const TimeGenerator& other) const override;

    double getMu() const { return mu_; }
    double getSigma() const { return sigma_; }

private:
    double mu_ = 1;
    double sigma_ = 1;
};
