/*
 * Draws negative-exponential values from uniform random numbers and keeps the mean beta in text,
 * model file and script form. Text and file input replace a beta that is not above 0 by 1, while
 * the script ways in keep the old value and set an error. The bounds are read, written and
 * compared by inherited methods, next to beta in the same order everywhere.
 */
#include "KorvantCore/events/NegExpGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

namespace NegExpMember {
enum Id : std::int32_t { beta = 1, setParam = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 2),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 2),
    member(beta, "beta", both, dtTime).writable(),
    endOfRows(NegExpGenerator::members),
};
// clang-format on
} // namespace NegExpMember

constinit MemberTable NegExpGenerator::members("NegExpGenerator", NegExpMember::rows);

void NegExpGenerator::printParameters(std::string& text) const {
    appendTime(text, beta_);
    printBounds(text);
}

int NegExpGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    beta_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    // Tested after the bounds have been parsed, so a refused beta still lets them be read, and its
    // message replaces theirs. The negated comparison also catches NaN.
    if (!(beta_ > 0)) {
        beta_ = 1;
        message = DistributionMessages::negExpBetaNotPositive;
    }
    return message;
}

double NegExpGenerator::drawRaw(RandomStream& stream) {
    // Inverts the distribution function: with beta 10 and a uniform number of 0.5 the result is
    // -ln(0.5) * 10, about 6.93.
    return std::log(stream.nextUniform()) * -beta_;
}

bool NegExpGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    // The equal kind number checked above is what makes this downcast valid.
    const auto& negExp = static_cast<const NegExpGenerator&>(other);
    return negExp.beta_ == beta_ && sameBounds(negExp);
}

void NegExpGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    beta_ = reader.readDouble();
    readBounds(reader);
    if (!(beta_ > 0))
        beta_ = 1;
}

void NegExpGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(beta_);
    writeBounds(writer);
}

// setParam (kind name[, old stream number], beta[, lower, upper]): all or nothing.
void NegExpGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == NegExpMember::beta) {
        resultTime(access, beta_);
        return;
    }
    // An odd count means that the old stream number is present: 2 or 4 arguments put beta at index
    // 1, 3 or 5 at index 2.
    std::int32_t at = access.argumentCount % 2 + 1;
    double beta = argument(access, at);
    if (!(beta > 0)) {
        setError(access, DistributionMessages::negExpBetaNotPositive);
        return;
    }
    beta_ = beta;
    setBoundsFromArguments(access, at + 1);
}

void NegExpGenerator::writeMember(std::int32_t, double value, MemberAccess& access) {
    if (value > 0)
        beta_ = value;
    else
        setError(access, DistributionMessages::negExpBetaNotPositive);
}
