#include "KorvantCore/events/BoundedDistributionGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"

int BoundedDistributionGenerator::maxSamples = 10;
bool BoundedDistributionGenerator::samplingCancelled = false;

BoundedDistributionGenerator::BoundedDistributionGenerator(double lower, double upper) {
    setBounds(lower, upper);
}

double BoundedDistributionGenerator::draw(RandomStream& stream, DrawContext& context, OLObject*) {
    if (lower_ == upper_)
        return drawRaw(stream);
    // A setting below 1 still allows one draw.
    for (int i = 0, limit = maxSamples > 1 ? maxSamples : 1; i < limit; ++i) {
        double x = drawRaw(stream);
        if (lower_ <= x && x <= upper_) // a NaN never qualifies
            return x;
    }
    return reportSamplingLimit(context);
}

double BoundedDistributionGenerator::reportSamplingLimit(DrawContext& context) {
    context.message = DistributionMessages::samplingLimitReached;
    samplingCancelled = true;
    return 0;
}

bool BoundedDistributionGenerator::setBounds(double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    if (upper <= lower && !(lower == 0 && upper == 0)) {
        upper_ = lower + 1;
        return true;
    }
    return false;
}

int BoundedDistributionGenerator::parseBounds(const char*& cursor) {
    double lower = timeField(cursor, 0);
    double upper = timeField(cursor, 0);
    return setBounds(lower, upper) ? DistributionMessages::upperBoundNotAboveLower
                                   : DistributionMessages::none;
}

void BoundedDistributionGenerator::printBounds(std::string& text) const {
    if (lower_ == upper_)
        return;
    text += ", ";
    appendTime(text, lower_);
    text += ", ";
    appendTime(text, upper_);
}
