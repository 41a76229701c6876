// Kind 14: the number of successes in n trials of probability p.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <cstdint>

class KORVANT_CORE_API BinomialGenerator : public TimeGenerator {
public:
    // "n", "p", setParam.
    static MemberTable members;

    TimeGenerator* clone() const override { return new BinomialGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] n, p; an n not above 0 becomes 1, a p outside (0, 1) 0.5.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 14; }
    int nameKeyword() const override { return 276; }
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    std::int32_t getN() const { return n_; }
    double getP() const { return p_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    std::int32_t n_ = 1;
    double p_ = 0.5;
};
