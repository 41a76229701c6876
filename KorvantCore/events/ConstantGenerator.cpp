#include "KorvantCore/events/ConstantGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"

void ConstantGenerator::printParameters(std::string& text) const {
    appendTime(text, value_);
}

int ConstantGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    value_ = timeField(cursor, 0);
    return DistributionMessages::none;
}

bool ConstantGenerator::sameParameters(const TimeGenerator& other) const {
    return other.kindNumber() == kindNumber() &&
           static_cast<const ConstantGenerator&>(other).value_ == value_;
}
