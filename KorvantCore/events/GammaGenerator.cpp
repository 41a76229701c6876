/*
 * Supplies what is particular to the gamma kind: its rows for the method language, its test of the
 * shape, its two refusal messages and the draw. Nothing here calls these overrides; they serve the
 * two-parameter base class, which holds both values and from which the reading and writing of
 * parameters is inherited.
 */
#include "KorvantCore/events/GammaGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

namespace GammaMember {
using namespace MemberRows;
using enum TwoParameterMember::Id;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(first, "alpha", both, dtReal).writable(),
    member(second, "beta", both, dtTime).writable(),
    member(first, "MU", outdated, dtReal).writable(),
    endOfRows(GammaGenerator::members),
};
// clang-format on
} // namespace GammaMember

// "alpha" and the outdated "MU" carry the same id, so both names reach first_.
constinit MemberTable GammaGenerator::members("GammaGenerator", GammaMember::rows);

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
