/*
 * Draws the success count of a binomial distribution from a trial count n_ and a probability p_.
 * Text parsing, loading and script writes keep n_ above 0 and p_ strictly between 0 and 1, so draw
 * passes both on without a test of its own. Parsing and loading replace a bad value by 1 or 0.5; a
 * script write sets an error and leaves the old value.
 */
#include "KorvantCore/events/BinomialGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace BinomialMember {
// readMember writes through the literal ids 2 and 1 when it runs setParam, so p and n must keep
// these values.
enum Id : std::int32_t { n = 1, p = 2, setParam = 3 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtInteger, dtReal, dtReal}, -4, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtInteger, dtReal, dtReal}, -4, 3),
    member(n, "n", both, dtInteger).writable(),
    member(p, "p", both, dtReal).writable(),
    endOfRows(BinomialGenerator::members),
};
// clang-format on
} // namespace BinomialMember

constinit MemberTable BinomialGenerator::members("BinomialGenerator", BinomialMember::rows);

void BinomialGenerator::printParameters(std::string& text) const {
    appendInt(text, n_);
    text += ", ";
    appendReal(text, p_);
}

int BinomialGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    n_ = intField(cursor, n_, 1);
    p_ = realField(cursor, p_, 0.5);
    int message = DistributionMessages::none;
    // Negating the whole range test also catches a NaN, which a test for p_ <= 0 || p_ >= 1 would
    // let through.
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::binomialPOutside;
    }
    // Tested last, so its message wins: n = 0 with p = 2 gives n 1, p 0.5 and the message about n.
    if (n_ <= 0) {
        n_ = 1;
        message = DistributionMessages::binomialNNotPositive;
    }
    return message;
}

double BinomialGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.binomial(n_, p_);
}

bool BinomialGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& binomial = static_cast<const BinomialGenerator&>(other);
    return binomial.n_ == n_ && binomial.p_ == p_;
}

void BinomialGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    n_ = reader.readInt();
    p_ = reader.readDouble();
    if (n_ <= 0)
        n_ = 1;
    if (!(p_ > 0 && p_ < 1))
        p_ = 0.5;
}

void BinomialGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(n_);
    writer.writeSpacedDouble(p_);
}

// setParam: n and p are the last two arguments; each is stored when valid.
void BinomialGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == BinomialMember::n) {
        resultInteger(access, n_);
    } else if (id == BinomialMember::p) {
        resultReal(access, p_);
    } else {
        // With four arguments ending in 10, 0.3, index 3 gives p = 0.3 and index 2 gives n = 10; a
        // bad p does not stop n from being stored.
        writeMember(2, argument(access, access.argumentCount - 1), access);
        writeMember(1, argument(access, access.argumentCount - 2), access);
    }
}

void BinomialGenerator::writeMember(std::int32_t id, double value, MemberAccess& access) {
    if (id == BinomialMember::n) {
        // The value arrives as a double even for n, so the range test is made on the converted
        // integer that will be stored.
        std::int32_t n = RandomBuiltins::integerFromReal(value);
        if (n > 0)
            n_ = n;
        else
            setError(access, DistributionMessages::binomialNNotPositive);
    } else if (value > 0 && value < 1) {
        p_ = value;
    } else {
        setError(access, DistributionMessages::binomialPOutside);
    }
}
