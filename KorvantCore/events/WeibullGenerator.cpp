#include "KorvantCore/events/WeibullGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cmath>

using namespace DistributionMemberRows;

constinit const MemberRow WeibullGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    attribute(1, "alpha", memberBothLanguages, dtReal, true),
    attribute(2, "beta", memberBothLanguages, dtTime, true),
    attribute(1, "MU", memberOutdated, dtReal, true),
    endOfRows(members),
};
constinit MemberTable WeibullGenerator::members("WeibullGenerator", memberRows);

bool WeibullGenerator::acceptsFirst(double alpha) const {
    return alpha > 0;
}

int WeibullGenerator::firstMessage() const {
    return DistributionMessages::weibullAlphaNotPositive;
}

int WeibullGenerator::secondMessage() const {
    return DistributionMessages::weibullBetaNotPositive;
}

double WeibullGenerator::drawRaw(RandomStream& stream) {
    return std::pow(-std::log(stream.nextUniform()), 1.0 / first_) * second_;
}
