#include "KorvantCore/events/TriangularGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

void TriangularGenerator::printParameters(std::string& text) const {
    appendTime(text, c_);
    text += ", ";
    appendTime(text, a_);
    text += ", ";
    appendTime(text, b_);
}

int TriangularGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    c_ = timeField(cursor, 0.5);
    a_ = timeField(cursor, 0);
    b_ = timeField(cursor, 1);
    int message = DistributionMessages::none;
    if (a_ >= b_) {
        b_ = a_ + 1;
        message = DistributionMessages::triangularBNotAboveA;
    }
    if (a_ > c_ || c_ > b_) {
        c_ = (a_ + b_) * 0.5;
        if (message == DistributionMessages::none)
            message = DistributionMessages::triangularCOutside;
    }
    return message;
}

double TriangularGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.triangular(a_, c_, b_);
}

bool TriangularGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& triangular = static_cast<const TriangularGenerator&>(other);
    return triangular.a_ == a_ && triangular.c_ == c_ && triangular.b_ == b_;
}
