// Kind 12: triangular between a and b with the mode c.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API TriangularGenerator : public TimeGenerator {
public:
    TimeGenerator* clone() const override { return new TriangularGenerator(*this); }
    // "c, a, b"
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 12; }
    int nameKeyword() const override { return 275; }
    int valueRange() const override { return a_ < 0 ? mayBeNegative : neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getA() const { return a_; }
    double getC() const { return c_; }
    double getB() const { return b_; }

private:
    double a_ = 0;
    double c_ = 0.5;
    double b_ = 1;
};
