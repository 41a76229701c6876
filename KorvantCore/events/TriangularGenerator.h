// Kind 12: triangular between a and b with the mode c.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API TriangularGenerator : public TimeGenerator {
public:
    // "a", "c", "b", setParam.
    static MemberTable members;

    TimeGenerator* clone() const override { return new TriangularGenerator(*this); }
    // "c, a, b"
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] c, a, b; b not above a becomes a + 1, then a c outside [a, b] their
    // middle.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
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
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    double a_ = 0;
    double c_ = 0.5;
    double b_ = 1;
};
