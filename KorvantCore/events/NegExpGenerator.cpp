#include "KorvantCore/events/NegExpGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

#include <cmath>

void NegExpGenerator::printParameters(std::string& text) const {
    appendTime(text, beta_);
    printBounds(text);
}

int NegExpGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    beta_ = timeField(cursor, 1);
    int message = parseBounds(cursor);
    if (!(beta_ > 0)) {
        beta_ = 1;
        message = DistributionMessages::negExpBetaNotPositive;
    }
    return message;
}

double NegExpGenerator::drawRaw(RandomStream& stream) {
    return std::log(stream.nextUniform()) * -beta_;
}

bool NegExpGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& negExp = static_cast<const NegExpGenerator&>(other);
    return negExp.beta_ == beta_ && sameBounds(negExp);
}
