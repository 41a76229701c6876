#include "KorvantCore/events/BetaGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void BetaGenerator::printParameters(std::string& text) const {
    appendReal(text, alpha1_);
    text += ", ";
    appendReal(text, alpha2_);
}

int BetaGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    alpha1_ = realField(cursor, alpha1_, 1);
    alpha2_ = realField(cursor, alpha2_, 1);
    int message = DistributionMessages::none;
    if (!RandomStream::isUsableShape(alpha2_)) {
        alpha2_ = 1;
        message = DistributionMessages::betaAlpha2NotPositive;
    }
    if (!RandomStream::isUsableShape(alpha1_)) {
        alpha1_ = 1;
        message = DistributionMessages::betaAlpha1NotPositive;
    }
    return message;
}

double BetaGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.beta(alpha1_, alpha2_);
}

bool BetaGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& beta = static_cast<const BetaGenerator&>(other);
    return beta.alpha1_ == alpha1_ && beta.alpha2_ == alpha2_;
}
