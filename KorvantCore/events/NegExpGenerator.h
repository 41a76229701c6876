// Kind 5: negative exponential with the mean beta, optionally bounded.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API NegExpGenerator : public BoundedDistributionGenerator {
public:
    // "beta", setParam.
    static MemberTable members;

    NegExpGenerator() = default;
    // Unchecked: the caller passes beta > 0.
    explicit NegExpGenerator(double beta) : beta_(beta) {}

    TimeGenerator* clone() const override { return new NegExpGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] beta, lower, upper; a beta not above 0 becomes 1.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 5; }
    int nameKeyword() const override { return 270; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getBeta() const { return beta_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    double beta_ = 1;
};
