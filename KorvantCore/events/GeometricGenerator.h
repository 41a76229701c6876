// Kind 6: the number of failures before the first success with probability p, optionally
// bounded; sampled by inversion.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

class KORVANT_CORE_API GeometricGenerator : public BoundedDistributionGenerator {
public:
    // "p", setParam.
    static MemberTable members;

    GeometricGenerator() = default;
    // Unchecked and unbounded: the caller passes 0 < p < 1.
    explicit GeometricGenerator(double p) : p_(p) {}

    TimeGenerator* clone() const override { return new GeometricGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] p, lower, upper; a p outside (0, 1) becomes 0.5.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double drawRaw(RandomStream& stream) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 6; }
    int nameKeyword() const override { return 271; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getP() const { return p_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    double p_ = 0.5;
};
