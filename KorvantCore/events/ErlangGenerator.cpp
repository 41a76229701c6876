#include "KorvantCore/events/ErlangGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

#include <limits>

ErlangGenerator::ErlangGenerator(double mu, double sigma, double lower, double upper)
    : BoundedDistributionGenerator(lower, upper), mu_(mu), sigma_(sigma),
      k_(phaseCount(mu, sigma)) {}

int ErlangGenerator::phaseCount(double mu, double sigma) {
    constexpr int most = std::numeric_limits<int>::max();
    double k = mu * mu / (sigma * sigma) + 0.5;
    if (!(k >= 1)) // a NaN too
        return 1;
    return k >= most ? most : static_cast<int>(k);
}

void ErlangGenerator::printParameters(std::string& text) const {
    appendTime(text, mu_);
    text += ", ";
    appendTime(text, sigma_);
    printBounds(text);
}

int ErlangGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    mu_ = timeField(cursor, 1);
    sigma_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(sigma_ > 0)) {
        sigma_ = 1;
        message = DistributionMessages::erlangSigmaNotPositive;
    }
    k_ = phaseCount(mu_, sigma_);
    return message;
}

double ErlangGenerator::drawRaw(RandomStream& stream) {
    return stream.erlang(k_, mu_);
}

bool ErlangGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& erlang = static_cast<const ErlangGenerator&>(other);
    return erlang.mu_ == mu_ && erlang.sigma_ == sigma_ && sameBounds(erlang);
}
