#include "KorvantCore/events/UniformGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void UniformGenerator::printParameters(std::string& text) const {
    appendTime(text, start_);
    text += ", ";
    appendTime(text, stop_);
}

int UniformGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    start_ = timeField(cursor, 0);
    stop_ = timeField(cursor, 1);
    if (start_ > stop_) {
        stop_ = start_;
        return DistributionMessages::uniformStartAboveStop;
    }
    return DistributionMessages::none;
}

double UniformGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.nextUniform() * (stop_ - start_) + start_;
}

bool UniformGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& uniform = static_cast<const UniformGenerator&>(other);
    return uniform.start_ == start_ && uniform.stop_ == stop_;
}
