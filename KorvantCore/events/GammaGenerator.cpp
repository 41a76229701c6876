#include "KorvantCore/events/GammaGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"

using namespace DistributionMemberRows;

constinit const MemberRow GammaGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    attribute(1, "alpha", memberBothLanguages, dtReal, true),
    attribute(2, "beta", memberBothLanguages, dtTime, true),
    attribute(1, "MU", memberOutdated, dtReal, true),
    endOfRows(members),
};
constinit MemberTable GammaGenerator::members("GammaGenerator", memberRows);

bool GammaGenerator::acceptsFirst(double alpha) const {
    return RandomStream::isUsableShape(alpha);
}

int GammaGenerator::firstMessage() const {
    return DistributionMessages::gammaAlphaNotPositive;
}

int GammaGenerator::secondMessage() const {
    return DistributionMessages::gammaBetaNotPositive;
}

double GammaGenerator::drawRaw(RandomStream& stream) {
    return stream.gamma(first_, second_);
}
