#include "KorvantCore/events/NormalGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"

using namespace DistributionMemberRows;

constinit const MemberRow NormalGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    attribute(1, "MU", memberBothLanguages, dtTime, true),
    attribute(2, "sigma", memberBothLanguages, dtTime, true),
    attribute(1, "mue", memberOutdated, dtTime, true),
    endOfRows(members),
};
constinit MemberTable NormalGenerator::members("NormalGenerator", memberRows);

int NormalGenerator::secondMessage() const {
    return DistributionMessages::normalSigmaNotPositive;
}

double NormalGenerator::drawRaw(RandomStream& stream) {
    return stream.normal(first_, second_);
}

int NormalGenerator::valueRange() const {
    return !hasBounds() || getLower() < 0 ? mayBeNegative : neverNegative;
}
