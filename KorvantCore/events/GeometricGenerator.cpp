#include "KorvantCore/events/GeometricGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

#include <cmath>
#include <limits>

void GeometricGenerator::printParameters(std::string& text) const {
    appendReal(text, p_);
    printBounds(text);
}

int GeometricGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    p_ = realField(cursor, p_, 0.5);
    int message = parseBounds(cursor);
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::geometricPOutside;
    }
    return message;
}

double GeometricGenerator::drawRaw(RandomStream& stream) {
    constexpr int most = std::numeric_limits<int>::max();
    double failures = std::log(stream.nextUniform()) / std::log(1.0 - p_);
    // A tiny p can ask for more failures than a 32-bit count holds: the count stays at its
    // largest value instead of wrapping to a negative one.
    return failures >= most ? most : static_cast<int>(failures);
}

bool GeometricGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& geometric = static_cast<const GeometricGenerator&>(other);
    return geometric.p_ == p_ && sameBounds(geometric);
}
