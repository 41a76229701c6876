/*
 * Draws Erlang numbers from a mean and a number of phases, which is derived from mu and sigma
 * whenever these change.
 */
#include "KorvantCore/events/ErlangGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

#include <limits>

namespace ErlangMember {
using namespace MemberRows;
using enum TwoParameterMember::Id;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(first, "MU", both, dtTime).writable(),
    member(second, "sigma", both, dtTime).writable(),
    member(first, "mue", outdated, dtTime).writable(),
    endOfRows(ErlangGenerator::members),
};
// clang-format on
} // namespace ErlangMember

constinit MemberTable ErlangGenerator::members("ErlangGenerator", ErlangMember::rows);

ErlangGenerator::ErlangGenerator(double mu, double sigma, double lower, double upper)
    : TwoParameterBoundedGenerator(mu, sigma, lower, upper), k_(phaseCount(mu, sigma)) {}

// For mu 5 and sigma 2 the quotient is 6.25, with the half added 6.75, and the cast cuts it to 6
// phases.
int ErlangGenerator::phaseCount(double mu, double sigma) {
    constexpr int most = std::numeric_limits<int>::max();
    double k = mu * mu / (sigma * sigma) + 0.5;
    if (!(k >= 1)) // a NaN too
        return 1;
    // Compared before the cast, since converting a double beyond the range of int is undefined. A
    // sigma of 0 with a mu other than 0 gives infinity and ends here too.
    return k >= most ? most : static_cast<int>(k);
}

int ErlangGenerator::secondMessage() const {
    return DistributionMessages::erlangSigmaNotPositive;
}

double ErlangGenerator::drawRaw(RandomStream& stream) {
    // Sigma enters the draw only through k_, so k_ must be up to date whenever first_ or second_
    // has changed.
    return stream.erlang(k_, first_);
}
