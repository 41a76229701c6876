/*
 * Keeps a time as its last value, value_, beside the generator that yields the next one. Several
 * times may share a generator, but its owner field names at most one of them; a change of kind or
 * parameters first gives this time a generator of its own, so the sharers keep theirs. Script
 * access tries the members of this class first and passes other names on to the generator. For a
 * constant, value_ has to follow the generator's number, which is why script changes made through
 * the generator end with takeConstantValue().
 */
#include "KorvantCore/events/DistributedTime.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributionKindTable.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <utility>

namespace DistributedTimeMember {
// Every spelling of a member carries the same id: "rollDice", the German name and its outdated
// form all arrive at case 1 of the switch.
enum Id : std::int32_t {
    rollDice = 1,
    lastValue = 2,
    type = 3,
    isType = 4,
    valid = 5,
    getAttr = 6,
    setParam = 7,
    setTypeAndAttr = 8
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(rollDice, "rollDice", english, dtTime).method(),
    member(rollDice, "w\u00fcrfeln", german, dtTime).method(),
    member(lastValue, "lastValue", english, dtTime),
    member(lastValue, "letzterWert", german, dtTime),
    member(type, "Type", english, dtString).writable(),
    member(type, "Typ", german, dtString).writable(),
    member(isType, "isType", english, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(isType, "istTyp", german, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(valid, "valid", english, dtBoolean),
    member(valid, "g\u00fcltig", german, dtBoolean),
    member(getAttr, "getAttr", english, dtString),
    member(getAttr, "holeAttr", german, dtString),
    member(setParam, "setParam", english, dtVoid).args({dtString, dtRepeat, dtAny}, openArgumentCount, 1).help("Type:string [, SetOfParameters:any, ...]"),
    member(setParam, "setzeParam", german, dtVoid).args({dtString, dtRepeat, dtAny}, openArgumentCount, 1).help("Type:string [, SetOfParameters:any, ...]"),
    member(setTypeAndAttr, "setTypeAndAttr", english, dtBoolean).args({dtString, dtString}, 2).help("Type:string, SetOfParameters:string"),
    member(setTypeAndAttr, "setzeTypUndAttr", german, dtBoolean).args({dtString, dtString}, 2).help("Type:string, SetOfParameters:string"),
    member(rollDice, "wuerfeln", outdated, dtTime).method(),
    member(valid, "gueltig", outdated, dtBoolean),
    endOfRows(DistributedTime::members),
};
// clang-format on
} // namespace DistributedTimeMember

constinit MemberTable DistributedTime::members("DistributedTime", DistributedTimeMember::rows);

namespace {

void setUnknownDistribution(MemberAccess& access, const char* name) {
    access.result->setError(DistributionMessages::unknownDistribution,
                            ResMessage::loadUtf8With1(DistributionMessages::unknownDistribution,
                                                      MsgArg::fromString(name))
                                .formatUtf8());
}

bool isNumber(const TransientObject& value) {
    std::uint8_t kind = value.getKind();
    return kind == TransientObject::kindInteger || kind == TransientObject::kindReal ||
           kind == TransientObject::kindTime;
}

} // namespace

// Does not go through own(), which begins with release() and would look into a generator that is
// not there yet.
DistributedTime::DistributedTime() {
    hold(std::shared_ptr<TimeGenerator>(new ConstantGenerator(0)));
    generator_->owner = this;
}

// Clears the owner first, because times sharing the generator may keep it alive after this one has
// let go. Leaves generator_ null, so hold() must follow before anything else is called.
void DistributedTime::release() {
    if (ownsGenerator())
        generator_->owner = nullptr;
    generator_.reset();
    constant_ = nullptr;
}

// Sets constant_ together with generator_: it points to the same object for kind 1 and is null for
// the others. The owner is left alone, which is what makes the result shared unless own() sets it.
void DistributedTime::hold(std::shared_ptr<TimeGenerator> generator) {
    generator_ = std::move(generator);
    constant_ =
        generator_->kindNumber() == 1 ? static_cast<ConstantGenerator*>(generator_.get()) : nullptr;
}

bool DistributedTime::ownsGenerator() const {
    return generator_->owner == this;
}

// Takes over a raw pointer, which nobody else may delete. Callers pass a clone of the current
// generator without trouble, because the clone is made before release() runs.
void DistributedTime::own(TimeGenerator* generator) {
    release();
    hold(std::shared_ptr<TimeGenerator>(generator));
    generator_->owner = this;
}

void DistributedTime::setConstant(double x) {
    own(new ConstantGenerator(x));
    value_ = x;
}

// A new kind starts from what create() gives it. The same kind keeps its parameters, and is cloned
// only when the generator is shared, so that the caller can change the one returned.
TimeGenerator* DistributedTime::setKind(int kind) {
    if (generator_->kindNumber() != kind) {
        TimeGenerator* generator = TimeGenerator::create(kind);
        own(generator);
        if (generator->kindNumber() == 1)
            value_ = 0;
    } else if (!ownsGenerator()) {
        own(generator_->clone());
    }
    return generator_.get();
}

// A shared generator of the right kind is replaced by a new one, not cloned, as the text brings
// the parameters. The new kind stays even if the text is refused with a message. value_ is not
// brought up to date here; the callers below do that with takeConstantValue().
int DistributedTime::setKindAndParameters(int kind, const char* text, OLObject* drawing,
                                          bool* offerFormat) {
    if (generator_->kindNumber() != kind || !ownsGenerator())
        own(TimeGenerator::create(kind));
    return generator_->parseParameters(text, drawing, offerFormat);
}

void DistributedTime::makeOwn() {
    if (!ownsGenerator())
        own(generator_->clone());
}

// The static time is made at the first call and stays its generator's owner; those that share it
// clone before they change anything.
void DistributedTime::shareZero() {
    static const DistributedTime zero;
    shareGenerator(zero);
}

// This time does not become the owner. If the other was sharing a generator owned by this one,
// release() has cleared the owner and both now share one that belongs to neither.
void DistributedTime::shareGenerator(const DistributedTime& other) {
    if (&other == this)
        return;
    release();
    hold(other.generator_);
    // Only a constant's value comes along; with any other kind this time keeps its own last value.
    if (generator_->kindNumber() == 1)
        value_ = other.value_;
}

void DistributedTime::assign(const DistributedTime& other) {
    // Assigning a shared time to itself goes on, and leaves it with a generator of its own.
    if (&other == this && ownsGenerator())
        return;
    if (other.generator_->kindNumber() == 1)
        own(new ConstantGenerator(other.value_));
    else
        own(other.generator_->clone());
    value_ = other.value_;
}

// Equal parameters leave everything as it is: a shared generator stays shared, and value_ is not
// copied even if the last values differ.
void DistributedTime::assignUnlessSame(const DistributedTime& other) {
    if (generator_->sameParameters(*other.generator_))
        return;
    own(other.generator_->clone());
    value_ = other.value_;
}

int DistributedTime::setErlang(double mean, double sigma) {
    return setErlangBounded(mean, sigma, 0, 0);
}

int DistributedTime::setErlangBounded(double mean, double sigma, double lower, double upper) {
    int message = DistributionMessages::none;
    // Written as a negation so that NaN is caught too. A sigma of -2 still installs a generator,
    // with sigma 1, and the message reports the replacement.
    if (!(sigma > 0)) {
        sigma = 1;
        message = DistributionMessages::erlangSigmaNotPositive;
    }
    own(new ErlangGenerator(mean, sigma, lower, upper));
    return message;
}

int DistributedTime::setNegExp(double beta) {
    int message = DistributionMessages::none;
    // As with sigma, 0, a negative number and NaN become 1, and the generator is set in spite of
    // the message.
    if (!(beta > 0)) {
        beta = 1;
        message = DistributionMessages::negExpBetaNotPositive;
    }
    own(new NegExpGenerator(beta));
    return message;
}

// A negative draw becomes 0 both in the result and in value_, so the caller learns of it only
// through the context's message.
double DistributedTime::draw(RandomStream& stream, DrawContext& context, OLObject* unit) {
    double x = generator_->draw(stream, context, unit);
    if (x < 0) {
        context.raise(DistributionMessages::negativeTime, {});
        x = 0;
    }
    value_ = x;
    return x;
}

double DistributedTime::drawSetUp(RandomStream& stream, DrawContext& context, OLObject* unit,
                                  const char* fromType, const char* toType) {
    context.setUpFrom = fromType ? fromType : "-";
    const int kind = generator_->kindNumber();
    // The kinds that look a type up see the set-up in place of the unit.
    const bool looksTypeUp = kind == 10 || kind == 21;
    // For the two kinds that look a type up, a missing target type becomes an empty text; null is
    // left for the other kinds.
    context.setUpTo = looksTypeUp ? (toType ? toType : "") : nullptr;
    return draw(stream, context, looksTypeUp ? nullptr : unit);
}

void DistributedTime::describe(std::string& text) const {
    text += '(';
    generator_->printParameters(text);
    text += ") [";
    text += DistributionKindTable::nameOf(generator_->kindNumber());
    text += ']';
}

void DistributedTime::printOn(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    PhysTime(value_).printTime(buffer, size);
    std::size_t length = std::strlen(buffer);
    std::string description;
    describe(description);
    // The description is added whole or not at all, with room for its closing zero: in a buffer of
    // 20 with a time of 8 characters, it may have up to 11.
    if (description.size() < size - length)
        std::memcpy(buffer + length, description.c_str(), description.size() + 1);
}

// A shared generator leaves only the value and a 0; an owned one adds 1, its kind and its
// parameters. An owned constant 5 thus gives 5, 1, 1, 5. readFrom() takes the fields in the same
// order, but no key, which its caller must have read.
void DistributedTime::writeTo(ObjFileWriter& writer, const char* key) const {
    if (key)
        writer.writeKeyword(key);
    writer.writeSpacedDouble(value_);
    if (!ownsGenerator()) {
        writer.writeSpacedInt(0);
        return;
    }
    writer.writeSpacedInt(1);
    writer.writeSpacedInt(generator_->kindNumber());
    generator_->writeTo(writer);
}

bool DistributedTime::readFrom(ObjFileReader& reader) {
    value_ = reader.readDouble();
    // With 0 the present generator stays, as the file holds nothing about a shared one.
    if (reader.readDigit() == 0)
        return true;
    TimeGenerator* generator = TimeGenerator::create(reader.readInt());
    own(generator);
    generator->readFrom(reader);
    return true;
}

// Other kinds keep the value last drawn, which new parameters do not change.
void DistributedTime::takeConstantValue() {
    if (generator_->kindNumber() == 1)
        value_ = static_cast<const ConstantGenerator&>(*generator_).getValue();
}

bool DistributedTime::getFromLanguage(MemberAccess& access, OLObject* object,
                                      RandomStream* ownStream) {
    // Reading the time without a member name gives the last value and draws nothing; a caller that
    // asks for the distribution also gets a pointer to this object.
    if (!access.name) {
        if (access.distribution)
            *access.distribution = this;
        TimeGenerator::resultTime(access, value_);
        return true;
    }
    bool checked = false;
    const MemberRow* row = TimeGenerator::findMember(members, access, checked);
    if (!row)
        return generator_->getFromLanguage(access, object);
    // Without a stream there is nothing to draw from, so the access is left unhandled.
    if (row->id == DistributedTimeMember::rollDice && !ownStream)
        return false;
    // The access counts as handled although no member runs; the cases below read their arguments
    // only once the check has passed.
    if (!checked)
        return true;
    TransientObject& result = *access.result;
    switch (row->id) {
    case DistributedTimeMember::rollDice: {
        DrawContext context{object};
        double x = draw(*ownStream, context, nullptr);
        // The draw has already stored its value, but the script gets the error in place of it.
        if (context.message)
            TimeGenerator::setError(access, context.message);
        else
            TimeGenerator::resultTime(access, x);
        break;
    }
    case DistributedTimeMember::lastValue:
        TimeGenerator::resultTime(access, value_);
        break;
    case DistributedTimeMember::type:
        result.setString(DistributionKindTable::nameOf(generator_->kindNumber()));
        break;
    case DistributedTimeMember::isType:
        result.setBoolean(DistributionKindTable::isNamed(generator_->kindNumber(),
                                                         access.arguments[0]->getString()));
        break;
    case DistributedTimeMember::valid:
        // Judged by the generator's range and not by the last value: a constant -1 is not valid, a
        // constant 0 is.
        result.setBoolean(generator_->valueRange() != TimeGenerator::mayBeNegative);
        break;
    case DistributedTimeMember::getAttr: {
        std::string text;
        generator_->printParameters(text);
        result.setString(text.c_str());
        break;
    }
    case DistributedTimeMember::setParam:
        setParam(access, object);
        break;
    case DistributedTimeMember::setTypeAndAttr:
        setTypeAndAttr(access);
        break;
    }
    return true;
}

// The kind is switched first; its generator then finds its parameters behind the kind's name.
void DistributedTime::setParam(MemberAccess& access, OLObject* object) {
    const char* name = access.arguments[0]->getString();
    int kind = DistributionKindTable::findByName(name);
    if (kind == 0) {
        setUnknownDistribution(access, name);
        return;
    }
    setKind(kind);
    generator_->getFromLanguage(access, object);
    // Needed because the generator has changed only its own number: after switching to a constant
    // with 5, value_ would still be the 0 from setKind().
    takeConstantValue();
}

void DistributedTime::setTypeAndAttr(MemberAccess& access) {
    int kind = DistributionKindTable::findByName(access.arguments[0]->getString());
    if (kind != 0) {
        setKindAndParameters(kind, access.arguments[1]->getString());
        takeConstantValue();
    }
    // False means an unknown type name, in which case the time is left unchanged.
    access.result->setBoolean(kind != 0);
}

bool DistributedTime::setFromLanguage(MemberAccess& access, OLObject* object) {
    if (!access.name) {
        if (!isNumber(*access.assigned)) {
            // Text is not converted here; only integers, reals and times may be assigned to the
            // time itself.
            access.result->setAssignmentTypeError("", "time");
        } else if (double x = TimeGenerator::assignedNumber(access); !(x >= 0)) {
            // The test !(x >= 0) refuses NaN along with negative numbers, and the old time stays.
            TimeGenerator::setError(access, DistributionMessages::timeMayBecomeNegative);
        } else {
            setConstant(x);
        }
        return true;
    }
    bool checked = false;
    const MemberRow* row = TimeGenerator::findMember(members, access, checked);
    if (row) {
        if (checked) {
            const char* name = access.assigned->getString();
            // Type is the only writable member of this class, so the assigned text can only be a
            // type name. Naming the present kind again keeps its parameters.
            int kind = DistributionKindTable::findByName(name);
            if (kind == 0)
                setUnknownDistribution(access, name);
            else
                setKind(kind);
        }
        return true;
    }
    // Comes before the write, or the new parameter would reach every time that shares the
    // generator.
    makeOwn();
    bool handled = generator_->setFromLanguage(access, object);
    takeConstantValue();
    return handled;
}

std::unique_ptr<MemberList> DistributedTime::memberTable() const {
    return members.collectVisibleMembers(generator_->memberTable());
}

// Takes a number as a constant, or a text made of a type name, a comma and the parameters.
void DistributedTime::setFromValue(MemberAccess& access, std::int32_t index) {
    const TransientObject& value = *access.arguments[index];
    if (isNumber(value)) {
        setConstant(value.getKind() == TransientObject::kindInteger ? value.getInteger()
                                                                    : value.getNumber());
        return;
    }
    const char* text = value.getString();
    if (!text) {
        // The index counts from 0, the argument number in the message from 1.
        access.result->setArgumentTypeError(access.name ? access.name->getText() : "", index + 1,
                                            "time");
        return;
    }
    const char* comma = std::strchr(text, ',');
    // Only the first comma separates: "A,1,2" is looked up as "A" and leaves "1,2" for the
    // generator. A text without a comma gets kind 0 and is refused like an unknown name.
    int kind = comma ? DistributionKindTable::findByName(std::string(text, comma).c_str()) : 0;
    if (kind == 0) {
        TimeGenerator::setError(access, DistributionMessages::valueOutOfRange);
        return;
    }
    if (int message = setKindAndParameters(kind, comma + 1))
        TimeGenerator::setError(access, message);
    // Also runs after a refused text, since the kind may have become a constant by then and value_
    // has to match it.
    takeConstantValue();
}
