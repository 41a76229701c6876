// Kind 15: Poisson with the mean lambda, 0 < lambda <= 700.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

// A generator with one parameter and no bounds: draw hands lambda straight to the stream's Poisson
// method. Parsing, reading from the file and script assignment each check the range before lambda_
// is used, so draw itself checks nothing.
class KORVANT_CORE_API PoissonGenerator : public TimeGenerator {
public:
    // "lambda", setParam.
    static MemberTable members;

    TimeGenerator* clone() const override { return new PoissonGenerator(*this); }
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] lambda; outside (0, 700] it becomes 0.5.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    std::size_t memUsage() const override { return sizeof(*this); }
    int kindNumber() const override { return 15; }
    int nameKeyword() const override { return 277; }
    // A Poisson number is a count, so it cannot fall below 0 whatever lambda is.
    int valueRange() const override { return neverNegative; }
    bool sameParameters(const TimeGenerator& other) const override;

    double getLambda() const { return lambda_; }

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    // The default is the same 0.5 that parsing and reading put in place of a refused value.
    double lambda_ = 0.5;
};
