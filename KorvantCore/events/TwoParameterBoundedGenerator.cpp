/*
 * Carries the parameter handling that the bounded kinds of two parameters share, while the derived
 * kind supplies the tests and messages through virtual methods. Text and model file go through
 * correctParameters, which replaces a refused value by 1; accesses from the method language refuse
 * it with an error instead. Bounds are left to the base class and follow the two parameters in
 * text, file and arguments. Wherever a parameter may have changed, parametersChanged runs
 * afterwards, so a kind can renew what it derives from them.
 */
#include "KorvantCore/events/TwoParameterBoundedGenerator.h"

#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void TwoParameterBoundedGenerator::printParameters(std::string& text) const {
    if (firstIsTime())
        appendTime(text, first_);
    else
        appendReal(text, first_);
    text += ", ";
    appendTime(text, second_);
    printBounds(text);
}

int TwoParameterBoundedGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    // The kind's own fields number 2, or 4 with bounds, so an odd count such as 3 or 5 means that
    // a stream number leads. It has to go before the first field is read.
    skipStreamNumber(cursor, 0);
    first_ = firstIsTime() ? timeField(cursor, 1) : realField(cursor, first_, 1);
    second_ = timeField(cursor, 1);
    return correctParameters(parseBounds(cursor));
}

// Later corrections overwrite the message, so the first parameter's outranks the second's, and
// both outrank the one passed in for the bounds.
int TwoParameterBoundedGenerator::correctParameters(int message) {
    if (!(second_ > 0)) {
        second_ = 1;
        message = secondMessage();
    }
    if (!acceptsFirst(first_)) {
        first_ = 1;
        message = firstMessage();
    }
    parametersChanged();
    return message;
}

void TwoParameterBoundedGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    first_ = reader.readDouble();
    second_ = reader.readDouble();
    readBounds(reader);
    // The answer is dropped: loading repairs stored values without reporting them.
    correctParameters(0);
}

void TwoParameterBoundedGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(first_);
    writer.writeSpacedDouble(second_);
    writeBounds(writer);
}

bool TwoParameterBoundedGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& pair = static_cast<const TwoParameterBoundedGenerator&>(other);
    return pair.first_ == first_ && pair.second_ == second_ && sameBounds(pair);
}

void TwoParameterBoundedGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == TwoParameterMember::first && firstIsTime())
        resultTime(access, first_);
    else if (id == TwoParameterMember::first)
        resultReal(access, first_);
    else if (id == TwoParameterMember::second)
        resultTime(access, second_);
    else
        setParam(access);
}

// The parameters stand behind the kind's name and an old stream number, which an even count of
// arguments tells.
void TwoParameterBoundedGenerator::setParam(MemberAccess& access) {
    // Three or five arguments give 1, right behind the kind's name; four or six give 2, behind the
    // stream number.
    std::int32_t at = 2 - access.argumentCount % 2;
    double first = argument(access, at);
    double second = argument(access, at + 1);
    bool firstAccepted = acceptsFirst(first);
    bool secondAccepted = second > 0;
    if (!secondAccepted)
        setError(access, secondMessage());
    // Set after the second parameter's error, so that when both are refused the result holds the
    // first one's, as in correctParameters.
    if (!firstAccepted)
        setError(access, firstMessage());
    // Leaves before anything is stored, the bounds included. Kinds that answer false go on and
    // keep the accepted parameter beside the error.
    if (setsNothingOnRefusal() && !(firstAccepted && secondAccepted))
        return;
    if (firstAccepted)
        first_ = first;
    if (secondAccepted)
        second_ = second;
    parametersChanged();
    setBoundsFromArguments(access, at + 2);
}

void TwoParameterBoundedGenerator::writeMember(std::int32_t id, double value,
                                               MemberAccess& access) {
    // Refusal comes before the assignment, so the old value stays in force.
    bool accepted = id == TwoParameterMember::first ? acceptsFirst(value) : value > 0;
    if (!accepted) {
        setError(access, id == TwoParameterMember::first ? firstMessage() : secondMessage());
        return;
    }
    (id == TwoParameterMember::first ? first_ : second_) = value;
    parametersChanged();
}
