/*
 * Adds to the shared two-parameter code what is particular to Weibull: its member names, a shape
 * that must be above 0, its two messages and the formula of the draw.
 */
#include "KorvantCore/events/WeibullGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cmath>

namespace WeibullMember {
using namespace MemberRows;
using enum TwoParameterMember::Id;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(first, "alpha", both, dtReal).writable(),
    member(second, "beta", both, dtTime).writable(),
    member(first, "MU", outdated, dtReal).writable(),
    endOfRows(WeibullGenerator::members),
};
// clang-format on
} // namespace WeibullMember

constinit MemberTable WeibullGenerator::members("WeibullGenerator", WeibullMember::rows);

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
    // Inverts the distribution function: beta * (-ln u)^(1 / alpha). With alpha 2, beta 10 and u
    // 0.5, -ln u is 0.693, its root 0.833, and the result 8.33. The division needs the alpha above
    // 0 that acceptsFirst demands.
    return std::pow(-std::log(stream.nextUniform()), 1.0 / first_) * second_;
}
