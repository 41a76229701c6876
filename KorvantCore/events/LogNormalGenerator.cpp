#include "KorvantCore/events/LogNormalGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void LogNormalGenerator::printParameters(std::string& text) const {
    appendTime(text, mu_);
    text += ", ";
    appendTime(text, sigma_);
    printBounds(text);
}

int LogNormalGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    mu_ = timeField(cursor, 1);
    sigma_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(sigma_ > 0)) {
        sigma_ = 1;
        message = DistributionMessages::logNormalSigmaNotPositive;
    }
    if (!(mu_ > 0)) {
        mu_ = 1;
        message = DistributionMessages::logNormalMuNotPositive;
    }
    return message;
}

double LogNormalGenerator::drawRaw(RandomStream& stream) {
    return stream.logNormal(mu_, sigma_);
}

bool LogNormalGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& logNormal = static_cast<const LogNormalGenerator&>(other);
    return logNormal.mu_ == mu_ && logNormal.sigma_ == sigma_ && sameBounds(logNormal);
}
