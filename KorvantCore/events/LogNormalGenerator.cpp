/*
 * Supplies what is particular to the lognormal kind: its rows for the method language, its two
 * refusal messages and the draw. The parameters live in the two-parameter base class as first_ and
 * second_, and the messages follow that order, mu before sigma.
 */
#include "KorvantCore/events/LogNormalGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

namespace LogNormalMember {
using namespace MemberRows;
using enum TwoParameterMember::Id;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(first, "MU", both, dtTime).writable(),
    member(second, "sigma", both, dtTime).writable(),
    member(first, "mue", outdated, dtTime).writable(),
    endOfRows(LogNormalGenerator::members),
};
// clang-format on
} // namespace LogNormalMember

// "MU" and the outdated "mue" share one id, so both names reach first_.
constinit MemberTable LogNormalGenerator::members("LogNormalGenerator", LogNormalMember::rows);

int LogNormalGenerator::firstMessage() const {
    return DistributionMessages::logNormalMuNotPositive;
}

int LogNormalGenerator::secondMessage() const {
    return DistributionMessages::logNormalSigmaNotPositive;
}

// The optional bounds play no part in this step.
double LogNormalGenerator::drawRaw(RandomStream& stream) {
    return stream.logNormal(first_, second_);
}
