// Kind 17: beta on (0, 1) with the shapes alpha1 and alpha2.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API BetaGenerator : public TimeGenerator {
public:
    // "alpha1", "alpha2", setParam.
    static MemberTable members;

    // The caller owns the copy, which carries both shapes.
    TimeGenerator* clone() const override { return new BetaGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] alpha1, alpha2; an unusable shape becomes 1.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    // sameParameters compares this number before it downcasts, so no other generator class may
    // return 17.
    int kindNumber() const override { return 17; }
    int nameKeyword() const override { return 279; }
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getAlpha1() const { return alpha1_; }
    double getAlpha2() const { return alpha2_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    // Also runs setParam, which is why a read can change the shapes.
    void readMember(std::int32_t id, MemberAccess& access) override;
    // An unusable value sets an error and leaves the shape as it was; an id other than alpha1 is
    // taken as alpha2.
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    // Both shapes start at 1, the value that parsing and loading also fall back to.
    double alpha1_ = 1;
    double alpha2_ = 1;
};
