// The bounded kinds of two parameters: Normal, LogNormal and Erlang (the mean mu and the
// deviation sigma, both times) and Gamma and Weibull (the shape alpha, a plain number, and the
// scale beta, a time). They share their parameter text, file form, comparison and member ids;
// each kind says which values it accepts and which message refuses the others.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"

#include <cstdint>

// The member ids of every two-parameter kind; each kind's rows give them its own names.
namespace TwoParameterMember {
enum Id : std::int32_t { first = 1, second = 2, setParam = 3 };
} // namespace TwoParameterMember

class KORVANT_CORE_API TwoParameterBoundedGenerator : public BoundedDistributionGenerator {
public:
    // "first, second" and the bounds.
    void printParameters(std::string& text) const override;
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // [old stream number] first, second, lower, upper.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    // The same kind, both parameters and the bounds.
    bool sameParameters(const TimeGenerator& other) const override;

protected:
    TwoParameterBoundedGenerator() = default;
    // Bounds as in a parameter text.
    TwoParameterBoundedGenerator(double first, double second, double lower, double upper)
        : BoundedDistributionGenerator(lower, upper), first_(first), second_(second) {}
    TwoParameterBoundedGenerator(const TwoParameterBoundedGenerator&) = default;

    // Whether the first parameter is a time (mu) or a plain number (a shape).
    virtual bool firstIsTime() const = 0;
    // The first parameter may take any value unless the kind says otherwise; the second must
    // be above 0.
    virtual bool acceptsFirst(double) const { return true; }
    // The messages that refuse a first or second parameter.
    virtual int firstMessage() const { return 0; }
    virtual int secondMessage() const = 0;
    // Whether setParam sets nothing when it refuses a parameter (else it stores each accepted
    // parameter and the bounds).
    virtual bool setsNothingOnRefusal() const = 0;
    // After every change of a parameter.
    virtual void parametersChanged() {}

    // setParam (kind name[, old stream number], first, second[, lower, upper]).
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t id, double value, MemberAccess& access) override;

    double first_ = 1;
    double second_ = 1;

private:
    // Replaces refused parameters by 1. Answers the message of the correction that wins (that of
    // the first parameter), or `message` (that of the bounds) when none was needed.
    int correctParameters(int message);
    void setParam(MemberAccess& access);
};
