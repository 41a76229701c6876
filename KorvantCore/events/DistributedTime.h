// A time that a model object draws: the last value plus the distribution that gives the next
// one. The holder owns its generator exactly when the generator's owner is the holder;
// otherwise it shares it (with its origin's holder, say). Every holder keeps its generator
// alive, so a sharing holder outlives the owner safely: the generator then has no owner. It
// always has a generator.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/ConstantGenerator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class MemberList;
class MemberTable;
class ObjFileReader;
class ObjFileWriter;
class OLObject;
class RandomStream;
struct MemberAccess;
struct MemberRow;

class KORVANT_CORE_API DistributedTime {
public:
    // "rollDice", "lastValue", "Type", "isType", "valid", "getAttr", "setParam" and
    // "setTypeAndAttr"; the generator's members come behind them.
    static MemberTable members;

    // Value 0 and an owned constant 0.
    DistributedTime();
    DistributedTime(const DistributedTime&) = delete;
    DistributedTime& operator=(const DistributedTime&) = delete;
    ~DistributedTime() { release(); }

    double getValue() const { return value_; }
    TimeGenerator* getGenerator() const { return generator_.get(); }
    // Whether the generator is a constant: asked without its virtual kind.
    bool isConstant() const { return constant_ != nullptr; }
    bool ownsGenerator() const;
    // The value of no draw yet, keeping the distribution.
    void clearValue() { value_ = 0; }

    // An owned constant x, and the value x.
    void setConstant(double x);
    // When the kind differs, an owned generator of the kind with its default parameters (the
    // constant kind also sets the value 0); when only the sharing differs, an owned clone.
    TimeGenerator* setKind(int kind);
    // An owned generator of the kind (the present one when it is owned and of the kind), with
    // its parameters read from the text. Table paths start from the frame of the drawing object
    // when one is given; a table found that does not fit the kind sets `offerFormat` when given.
    // Answers the parse's message.
    int setKindAndParameters(int kind, const char* text, OLObject* drawing = nullptr,
                             bool* offerFormat = nullptr);
    // A shared generator is replaced by an owned clone.
    void makeOwn();
    // Refers to the other holder's generator without owning it; a constant's value comes along.
    void shareGenerator(const DistributedTime& other);
    // Refers to the common constant 0, as holders made for reading do until they read a
    // generator of their own.
    void shareZero();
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
    // A constant of at least 0 draws nothing from the stream and raises no message: true, with
    // the value kept and handed back as draw would, without the caller's context. False for
    // any other generator, which needs draw.
    bool drawConstant(double& x) {
        if (!constant_)
            return false;
        const double value = constant_->getValue();
        // A negative constant raises its message and a NaN stays as it is: both through draw.
        if (!(value >= 0))
            return false;
        value_ = x = value;
        return true;
    }
    // Whether a draw would give the value kept, as every draw of a constant after its first:
    // true with that value, nothing changed; it needs neither a stream nor a context.
    bool keepsConstantValue(double& x) const {
        if (!constant_)
            return false;
        const double value = constant_->getValue();
        if (!(value >= 0) || value != value_ || std::signbit(value) != std::signbit(value_))
            return false;
        x = value;
        return true;
    }
    // As draw, for a set-up from one type to another (null: none); the type-dependent and the
    // matrix kind look the types up.
    double drawSetUp(RandomStream& stream, DrawContext& context, OLObject* unit,
                     const char* fromType, const char* toType);

    // A method-language read: without a member name the value, else a member of the holder or,
    // failing that, of the generator; calls of the holder's methods. Only a holder that carries
    // a stream of its own (`ownStream`) answers "rollDice". False when neither has the member.
    bool getFromLanguage(MemberAccess& access, OLObject* object, RandomStream* ownStream = nullptr);
    // A method-language write: without a member name a constant of at least 0, else "Type" by
    // name or a member of the (then owned) generator. False when neither has the member.
    bool setFromLanguage(MemberAccess& access, OLObject* object);
    // The holder's rows, then the generator's.
    std::unique_ptr<MemberList> memberTable() const;
    // Sets the distribution from argument `index` of the access: a text "kind name, parameter
    // text" or a number (a constant). A text without comma or with an unknown kind gives 8634;
    // a parameter text's correction message and an argument of another type become the
    // access's error.
    void setFromValue(MemberAccess& access, std::int32_t index);

    // "(", the parameter text, ") [", the kind's name in the language of the core's texts, "]".
    void describe(std::string& text) const;
    // The value as a time text, followed by the description when it fits into the rest of the
    // buffer; always terminated.
    void printOn(char* buffer, std::size_t size) const;

    // With a key, a new line and the key; then the value, "1" and the kind number and the
    // generator's parameters when the holder owns its generator, else "0".
    void writeTo(ObjFileWriter& writer, const char* key) const;
    // Reads what writeTo wrote after the key. On "0" the holder keeps its present generator (its
    // owner restores the sharing after loading); otherwise it owns a new generator of the saved
    // kind (a constant for a kind outside 1 .. 21) that reads its parameters. Answers true.
    bool readFrom(ObjFileReader& reader);

private:
    // Lets go of the generator; one it owned has no owner from then on.
    void release();
    // The holder's own calls: setParam and setTypeAndAttr.
    void setParam(MemberAccess& access, OLObject* object);
    void setTypeAndAttr(MemberAccess& access);
    // A constant generator's value is the holder's value.
    void takeConstantValue();
    // Lets go of the present generator and owns the new one.
    void own(TimeGenerator* generator);
    // Refers to the generator, owned or not.
    void hold(std::shared_ptr<TimeGenerator> generator);

    double value_ = 0;
    std::shared_ptr<TimeGenerator> generator_;
    // The generator when it is a constant, else null: most times are constants, and their draws
    // need no virtual call.
    const ConstantGenerator* constant_ = nullptr;
};
