// Kind 15: Poisson with the mean lambda, 0 < lambda <= 700.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API PoissonGenerator : public TimeGenerator {
public:
    TimeGenerator* clone() const override { return new PoissonGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 15; }
    int nameKeyword() const override { return 277; }
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getLambda() const { return lambda_; }

private:
    double lambda_ = 0.5;
};
