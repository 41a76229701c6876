#include "KorvantCore/events/PoissonGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void PoissonGenerator::printParameters(std::string& text) const {
    appendReal(text, lambda_);
}

int PoissonGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    lambda_ = realField(cursor, lambda_, 0.5);
    if (!(lambda_ > 0 && lambda_ <= 700)) {
        lambda_ = 0.5;
        return DistributionMessages::poissonLambdaOutside;
    }
    return DistributionMessages::none;
}

double PoissonGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.poisson(lambda_);
}

bool PoissonGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    return static_cast<const PoissonGenerator&>(other).lambda_ == lambda_;
}
