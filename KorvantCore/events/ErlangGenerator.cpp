#include "KorvantCore/events/ErlangGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"

#include <limits>

using namespace DistributionMemberRows;

constinit const MemberRow ErlangGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6,
                3),
    attribute(1, "MU", memberBothLanguages, dtTime, true),
    attribute(2, "sigma", memberBothLanguages, dtTime, true),
    attribute(1, "mue", memberOutdated, dtTime, true),
    endOfRows(members),
};
constinit MemberTable ErlangGenerator::members("ErlangGenerator", memberRows);

ErlangGenerator::ErlangGenerator(double mu, double sigma, double lower, double upper)
    : TwoParameterBoundedGenerator(mu, sigma, lower, upper), k_(phaseCount(mu, sigma)) {}

int ErlangGenerator::phaseCount(double mu, double sigma) {
    constexpr int most = std::numeric_limits<int>::max();
    double k = mu * mu / (sigma * sigma) + 0.5;
    if (!(k >= 1)) // a NaN too
        return 1;
    return k >= most ? most : static_cast<int>(k);
}

int ErlangGenerator::secondMessage() const {
    return DistributionMessages::erlangSigmaNotPositive;
}

double ErlangGenerator::drawRaw(RandomStream& stream) {
    return stream.erlang(k_, first_);
}
