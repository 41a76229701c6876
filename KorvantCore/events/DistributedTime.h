// A time that a model object draws: the last value plus the distribution that gives the next
// one. The holder owns its generator exactly when the generator's owner is the holder;
// otherwise it shares it (with its origin's holder, say) and never deletes it. It always has a
// generator.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class OLObject;
class RandomStream;
class TimeGenerator;
struct DrawContext;

class KORVANT_CORE_API DistributedTime {
public:
    // Value 0 and an owned constant 0.
    DistributedTime();
    DistributedTime(const DistributedTime&) = delete;
    DistributedTime& operator=(const DistributedTime&) = delete;
    ~DistributedTime() { destroy(); }

    double getValue() const { return value_; }
    TimeGenerator* getGenerator() const { return generator_; }
    bool ownsGenerator() const;

    // An owned constant x, and the value x.
    void setConstant(double x);
    // When the kind differs, an owned generator of the kind with its default parameters (the
    // constant kind also sets the value 0); when only the sharing differs, an owned clone.
    // Null, and nothing changed, for a kind whose class the library does not have yet.
    TimeGenerator* setKind(int kind);
    // An owned generator of the kind (the present one when it is owned and of the kind), with
    // its parameters read from the text. Answers the parse's message; 8634 and nothing changed
    // for a kind whose class the library does not have yet.
    int setKindAndParameters(int kind, const char* text);
    // A shared generator is replaced by an owned clone.
    void makeOwn();
    // Refers to the other holder's generator without owning it; a constant's value comes along.
    void shareGenerator(const DistributedTime& other);
    // Deep copy: value and an owned copy of the generator.
    void assign(const DistributedTime& other);
    // As assign, unless the generators already have the same parameters.
    void assignUnlessSame(const DistributedTime& other);

    // Answer 8274 (sigma <= 0 replaced by 1) or 8610 (beta <= 0 replaced by 1), else 0.
    int setErlang(double mean, double sigma);
    int setErlangBounded(double mean, double sigma, double lower, double upper);
    int setNegExp(double beta);

    // Asks the generator and keeps the result as the value. A negative result records 8601 in
    // the context and gives 0; a NaN is kept as it is.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit);

private:
    void destroy();
    // Deletes an owned generator and owns the new one.
    void own(TimeGenerator* generator);

    double value_ = 0;
    TimeGenerator* generator_;
};
