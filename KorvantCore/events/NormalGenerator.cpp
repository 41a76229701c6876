#include "KorvantCore/events/NormalGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void NormalGenerator::printParameters(std::string& text) const {
    appendTime(text, mu_);
    text += ", ";
    appendTime(text, sigma_);
    printBounds(text);
}

int NormalGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    mu_ = timeField(cursor, 1);
    sigma_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(sigma_ > 0)) {
        sigma_ = 1;
        message = DistributionMessages::normalSigmaNotPositive;
    }
    return message;
}

double NormalGenerator::drawRaw(RandomStream& stream) {
    return stream.normal(mu_, sigma_);
}

int NormalGenerator::valueRange() const {
    return !hasBounds() || getLower() < 0 ? mayBeNegative : neverNegative;
}

bool NormalGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& normal = static_cast<const NormalGenerator&>(other);
    return normal.mu_ == mu_ && normal.sigma_ == sigma_ && sameBounds(normal);
}
