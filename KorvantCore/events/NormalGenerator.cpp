/*
 * Draws normally distributed values from the inherited pair first_ and second_, which serve as
 * mean and standard deviation. The member rows give that pair its script names, the outdated "mue"
 * sharing its id with "MU".
 */
#include "KorvantCore/events/NormalGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

namespace NormalMember {
using namespace MemberRows;
using enum TwoParameterMember::Id;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal, dtReal}, -6, 3),
    member(first, "MU", both, dtTime).writable(),
    member(second, "sigma", both, dtTime).writable(),
    member(first, "mue", outdated, dtTime).writable(),
    endOfRows(NormalGenerator::members),
};
// clang-format on
} // namespace NormalMember

constinit MemberTable NormalGenerator::members("NormalGenerator", NormalMember::rows);

int NormalGenerator::secondMessage() const {
    return DistributionMessages::normalSigmaNotPositive;
}

double NormalGenerator::drawRaw(RandomStream& stream) {
    return stream.normal(first_, second_);
}

int NormalGenerator::valueRange() const {
    // Only a lower bound of 0 or more rules out negative values: bounds 0 to 50 give
    // neverNegative, bounds -5 to 50 or none give mayBeNegative.
    return !hasBounds() || getLower() < 0 ? mayBeNegative : neverNegative;
}
