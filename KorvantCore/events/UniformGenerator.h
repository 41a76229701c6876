// Kind 2: uniform between start and stop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

// Holds the pair start_ <= stop_; the methods that change either field restore that order before
// they return.
class KORVANT_CORE_API UniformGenerator : public TimeGenerator {
public:
    // "Start", "Stop", setParam.
    static MemberTable members;

    // The base's copy constructor does not copy the owner, so the clone starts with none.
    TimeGenerator* clone() const override { return new UniformGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] start, stop; a stop below the start becomes the start.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 2; }
    int nameKeyword() const override { return 267; }
    // Testing the start is enough, because the stop is never below it: -1 and 4 may give a
    // negative time, 0 and 4 may not.
    int valueRange() const override { return start_ < 0 ? mayBeNegative : neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getStart() const { return start_; }
    double getStop() const { return stop_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    // The defaults match those that parseParameters takes for missing fields.
    double start_ = 0;
    double stop_ = 1;
};
