// Kind 7: the number of successes in a sample of n drawn without replacement from a population
// of m whose share p are successes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <cstdint>

class KORVANT_CORE_API HypGeomGenerator : public TimeGenerator {
public:
    // "p", "m", "n", setParam.
    static MemberTable members;

    TimeGenerator* clone() const override { return new HypGeomGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] m, n, p; an m not above 0 becomes 1, an n outside 1 .. m 1, a p
    // outside (0, 1) 0.5.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 7; }
    int nameKeyword() const override { return 272; }
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    std::int32_t getM() const { return m_; }
    std::int32_t getN() const { return n_; }
    double getP() const { return p_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    std::int32_t m_ = 1;
    std::int32_t n_ = 1;
    double p_ = 0.5;
};
