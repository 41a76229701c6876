#include "KorvantCore/events/LogNormalGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"

using namespace DistributionMemberRows;

constinit const MemberRow LogNormalGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    attribute(1, "MU", memberBothLanguages, dtTime, true),
    attribute(2, "sigma", memberBothLanguages, dtTime, true),
    attribute(1, "mue", memberOutdated, dtTime, true),
    endOfRows(members),
};
constinit MemberTable LogNormalGenerator::members("LogNormalGenerator", memberRows);

int LogNormalGenerator::firstMessage() const {
    return DistributionMessages::logNormalMuNotPositive;
}

int LogNormalGenerator::secondMessage() const {
    return DistributionMessages::logNormalSigmaNotPositive;
}

double LogNormalGenerator::drawRaw(RandomStream& stream) {
    return stream.logNormal(first_, second_);
}
