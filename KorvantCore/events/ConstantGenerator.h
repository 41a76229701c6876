// Kind 1: always the same value; no draw from the stream.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API ConstantGenerator : public TimeGenerator {
public:
    // "setParam", "Value".
    static MemberTable members;

    explicit constexpr ConstantGenerator(double value = 0) : value_(value) {}

    TimeGenerator* clone() const override { return new ConstantGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // The value, without an old stream number in any version.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream&, DrawContext&, OLObject*) override { return value_; }
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 1; }
    int nameKeyword() const override { return 266; }
    int valueRange() const override { return value_ < 0 ? mayBeNegative : neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getValue() const { return value_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    double value_;
};

// A constant 0 that no holder owns, there from the start: generator references may start at it,
// and no holder ever deletes it. It is never changed.
KORVANT_CORE_API extern ConstantGenerator sharedZeroGenerator;
