#include "KorvantCore/events/DistributedTime.h"

#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"

DistributedTime::DistributedTime() : generator_(new ConstantGenerator(0)) {
    generator_->owner = this;
}

void DistributedTime::destroy() {
    if (ownsGenerator())
        delete generator_;
    generator_ = nullptr;
}

bool DistributedTime::ownsGenerator() const {
    return generator_->owner == this;
}

void DistributedTime::own(TimeGenerator* generator) {
    if (ownsGenerator())
        delete generator_;
    generator_ = generator;
    generator_->owner = this;
}

void DistributedTime::setConstant(double x) {
    own(new ConstantGenerator(x));
    value_ = x;
}

TimeGenerator* DistributedTime::setKind(int kind) {
    if (generator_->kindNumber() != kind) {
        TimeGenerator* generator = TimeGenerator::create(kind);
        if (!generator)
            return nullptr;
        own(generator);
        if (generator->kindNumber() == 1)
            value_ = 0;
    } else if (!ownsGenerator()) {
        own(generator_->clone());
    }
    return generator_;
}

int DistributedTime::setKindAndParameters(int kind, const char* text) {
    if (generator_->kindNumber() != kind || !ownsGenerator()) {
        TimeGenerator* generator = TimeGenerator::create(kind);
        if (!generator)
            return DistributionMessages::valueOutOfRange;
        own(generator);
    }
    return generator_->parseParameters(text, nullptr, nullptr);
}

void DistributedTime::makeOwn() {
    if (!ownsGenerator())
        own(generator_->clone());
}

void DistributedTime::shareGenerator(const DistributedTime& other) {
    if (&other == this)
        return;
    if (ownsGenerator())
        delete generator_;
    generator_ = other.generator_;
    if (generator_->kindNumber() == 1)
        value_ = other.value_;
}

void DistributedTime::assign(const DistributedTime& other) {
    if (&other == this && ownsGenerator())
        return;
    if (other.generator_->kindNumber() == 1)
        own(new ConstantGenerator(other.value_));
    else
        own(other.generator_->clone());
    value_ = other.value_;
}

void DistributedTime::assignUnlessSame(const DistributedTime& other) {
    if (generator_->sameParameters(*other.generator_))
        return;
    own(other.generator_->clone());
    value_ = other.value_;
}

int DistributedTime::setErlang(double mean, double sigma) {
    return setErlangBounded(mean, sigma, 0, 0);
}

int DistributedTime::setErlangBounded(double mean, double sigma, double lower, double upper) {
    int message = DistributionMessages::none;
    if (!(sigma > 0)) {
        sigma = 1;
        message = DistributionMessages::erlangSigmaNotPositive;
    }
    own(new ErlangGenerator(mean, sigma, lower, upper));
    return message;
}

int DistributedTime::setNegExp(double beta) {
    int message = DistributionMessages::none;
    if (!(beta > 0)) {
        beta = 1;
        message = DistributionMessages::negExpBetaNotPositive;
    }
    own(new NegExpGenerator(beta));
    return message;
}

double DistributedTime::draw(RandomStream& stream, DrawContext& context, OLObject* unit) {
    double x = generator_->draw(stream, context, unit);
    if (x < 0) {
        context.message = DistributionMessages::negativeTime;
        x = 0;
    }
    value_ = x;
    return x;
}
