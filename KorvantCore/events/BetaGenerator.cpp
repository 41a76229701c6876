/*
 * Draws random values from a beta distribution whose two shapes can come from parameter text, a
 * saved object file or script access. Those paths test a shape with RandomStream::isUsableShape
 * before draw hands the pair to the stream: text and file input replace an unusable shape by 1,
 * while a script write reports an error and keeps the old value. The member rows tie the script
 * names to the ids that readMember and writeMember act on.
 */
#include "KorvantCore/events/BetaGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace BetaMember {
// readMember passes 1 and 2 as plain numbers to writeMember, so alpha1 and alpha2 must keep these
// values.
enum Id : std::int32_t { alpha1 = 1, alpha2 = 2, setParam = 3 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal}, -4, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal}, -4, 3),
    member(alpha1, "alpha1", both, dtReal).writable(),
    member(alpha2, "alpha2", both, dtReal).writable(),
    endOfRows(BetaGenerator::members),
};
// clang-format on
} // namespace BetaMember

constinit MemberTable BetaGenerator::members("BetaGenerator", BetaMember::rows);

void BetaGenerator::printParameters(std::string& text) const {
    appendReal(text, alpha1_);
    text += ", ";
    appendReal(text, alpha2_);
}

int BetaGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    alpha1_ = realField(cursor, alpha1_, 1);
    alpha2_ = realField(cursor, alpha2_, 1);
    int message = DistributionMessages::none;
    // alpha2 is tested first, so when both shapes are unusable both become 1, but the message
    // returned is the one for alpha1.
    if (!RandomStream::isUsableShape(alpha2_)) {
        alpha2_ = 1;
        message = DistributionMessages::betaAlpha2NotPositive;
    }
    if (!RandomStream::isUsableShape(alpha1_)) {
        alpha1_ = 1;
        message = DistributionMessages::betaAlpha1NotPositive;
    }
    return message;
}

double BetaGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.beta(alpha1_, alpha2_);
}

bool BetaGenerator::sameParameters(const TimeGenerator& other) const {
    // Equal kind numbers are what makes the downcast below valid.
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& beta = static_cast<const BetaGenerator&>(other);
    return beta.alpha1_ == alpha1_ && beta.alpha2_ == alpha2_;
}

void BetaGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    alpha1_ = reader.readDouble();
    alpha2_ = reader.readDouble();
    if (!RandomStream::isUsableShape(alpha1_))
        alpha1_ = 1;
    if (!RandomStream::isUsableShape(alpha2_))
        alpha2_ = 1;
}

void BetaGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(alpha1_);
    writer.writeSpacedDouble(alpha2_);
}

// setParam (kind name[, old stream number], alpha1, alpha2): each shape stored when usable.
void BetaGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id != BetaMember::setParam) {
        resultReal(access, id == BetaMember::alpha1 ? alpha1_ : alpha2_);
        return;
    }
    // Counting from the end skips an old stream number: with 4 arguments the shapes are at indexes
    // 2 and 3, with 3 at 1 and 2. Each is checked alone, so one can be stored while the other is
    // refused.
    writeMember(2, argument(access, access.argumentCount - 1), access);
    writeMember(1, argument(access, access.argumentCount - 2), access);
}

void BetaGenerator::writeMember(std::int32_t id, double value, MemberAccess& access) {
    if (!RandomStream::isUsableShape(value))
        setError(access, id == BetaMember::alpha1 ? DistributionMessages::betaAlpha1NotPositive
                                                  : DistributionMessages::betaAlpha2NotPositive);
    else
        (id == BetaMember::alpha1 ? alpha1_ : alpha2_) = value;
}
