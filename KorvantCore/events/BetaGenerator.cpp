#include "KorvantCore/events/BetaGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

using namespace DistributionMemberRows;

constinit const MemberRow BetaGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal}, -4, 3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal}, -4, 3),
    attribute(1, "alpha1", memberBothLanguages, dtReal, true),
    attribute(2, "alpha2", memberBothLanguages, dtReal, true),
    endOfRows(members),
};
constinit MemberTable BetaGenerator::members("BetaGenerator", memberRows);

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
    if (id != 3) {
        resultReal(access, id == 1 ? alpha1_ : alpha2_);
        return;
    }
    writeMember(2, argument(access, access.argumentCount - 1), access);
    writeMember(1, argument(access, access.argumentCount - 2), access);
}

void BetaGenerator::writeMember(std::int32_t id, double value, MemberAccess& access) {
    if (!RandomStream::isUsableShape(value))
        setError(access, id == 1 ? DistributionMessages::betaAlpha1NotPositive
                                 : DistributionMessages::betaAlpha2NotPositive);
    else
        (id == 1 ? alpha1_ : alpha2_) = value;
}
