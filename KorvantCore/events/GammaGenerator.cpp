#include "KorvantCore/events/GammaGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void GammaGenerator::printParameters(std::string& text) const {
    appendReal(text, alpha_);
    text += ", ";
    appendTime(text, beta_);
    printBounds(text);
}

int GammaGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    alpha_ = realField(cursor, alpha_, 1);
    beta_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(beta_ > 0)) {
        beta_ = 1;
        message = DistributionMessages::gammaBetaNotPositive;
    }
    if (!RandomStream::isUsableShape(alpha_)) {
        alpha_ = 1;
        message = DistributionMessages::gammaAlphaNotPositive;
    }
    return message;
}

double GammaGenerator::drawRaw(RandomStream& stream) {
    return stream.gamma(alpha_, beta_);
}

bool GammaGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& gamma = static_cast<const GammaGenerator&>(other);
    return gamma.alpha_ == alpha_ && gamma.beta_ == beta_ && sameBounds(gamma);
}
