#include "KorvantCore/events/WeibullGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

#include <cmath>

void WeibullGenerator::printParameters(std::string& text) const {
    appendReal(text, alpha_);
    text += ", ";
    appendTime(text, beta_);
    printBounds(text);
}

int WeibullGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    alpha_ = realField(cursor, alpha_, 1);
    beta_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(beta_ > 0)) {
        beta_ = 1;
        message = DistributionMessages::weibullBetaNotPositive;
    }
    if (!(alpha_ > 0)) {
        alpha_ = 1;
        message = DistributionMessages::weibullAlphaNotPositive;
    }
    return message;
}

double WeibullGenerator::drawRaw(RandomStream& stream) {
    return std::pow(-std::log(stream.nextUniform()), 1.0 / alpha_) * beta_;
}

bool WeibullGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& weibull = static_cast<const WeibullGenerator&>(other);
    return weibull.alpha_ == alpha_ && weibull.beta_ == beta_ && sameBounds(weibull);
}
