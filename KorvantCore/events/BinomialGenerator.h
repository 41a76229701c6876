// Kind 14: the number of successes in n trials of probability p.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <cstdint>

class KORVANT_CORE_API BinomialGenerator : public TimeGenerator {
public:
    TimeGenerator* clone() const override { return new BinomialGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 14; }
    int nameKeyword() const override { return 276; }
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    std::int32_t getN() const { return n_; }
    double getP() const { return p_; }

private:
    std::int32_t n_ = 1;
    double p_ = 0.5;
};
