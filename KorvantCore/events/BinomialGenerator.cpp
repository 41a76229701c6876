#include "KorvantCore/events/BinomialGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void BinomialGenerator::printParameters(std::string& text) const {
    appendInt(text, n_);
    text += ", ";
    appendReal(text, p_);
}

int BinomialGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 0);
    n_ = intField(cursor, n_, 1);
    p_ = realField(cursor, p_, 0.5);
    int message = DistributionMessages::none;
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::binomialPOutside;
    }
    if (n_ <= 0) {
        n_ = 1;
        message = DistributionMessages::binomialNNotPositive;
    }
    return message;
}

double BinomialGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.binomial(n_, p_);
}

bool BinomialGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& binomial = static_cast<const BinomialGenerator&>(other);
    return binomial.n_ == n_ && binomial.p_ == p_;
}
