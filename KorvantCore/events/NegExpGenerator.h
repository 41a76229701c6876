// Kind 5: negative exponential with the mean beta, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API NegExpGenerator : public BoundedDistributionGenerator {
public:
    NegExpGenerator() = default;
    // Unchecked: the caller passes beta > 0.
    explicit NegExpGenerator(double beta) : beta_(beta) {}

    TimeGenerator* clone() const override { return new NegExpGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 5; }
    int nameKeyword() const override { return 270; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getBeta() const { return beta_; }

private:
    double beta_ = 1;
};
